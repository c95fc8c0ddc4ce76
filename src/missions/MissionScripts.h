#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}

class MissionScript;

// The rule scripts by name, so mission data can say which one a mission plays by.
class MissionScripts {
  public:
    static const std::vector<std::string>& Names();
    static bool Exists(std::string_view name);
    // Adds the named script to the mission's node; nullptr for an unknown name.
    static MissionScript* AddTo(engine::Node& node, std::string_view name);
    // The reference fields the named script reads (empty for an unknown name), so mission data
    // can be checked before any mission is built.
    static std::vector<std::string> ReferenceFieldsOf(std::string_view name);
};
