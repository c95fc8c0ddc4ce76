#pragma once

#include <functional>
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
    // Whether the named script has a public failure operation a route event can call.
    static bool CanFail(std::string_view name);
    // That operation on a live script, doing nothing once the script is gone; empty when it has none.
    static std::function<void()> FailureOf(MissionScript& script);
};
