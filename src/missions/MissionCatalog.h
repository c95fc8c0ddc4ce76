#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "missions/MissionEntry.h"

// A missions file that cannot be used: its message names the file, the mission and the reason.
class MissionCatalogError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Every mission of the story, in order: entry i is mission index i.
class GameData;

class MissionCatalog {
  public:
    std::vector<MissionEntry> missions;

    // The rule scripts a mission may name.
    static const std::vector<std::string>& RuleScripts();

    // Reads and validates a file; throws MissionCatalogError when it is unusable.
    static MissionCatalog Load(const std::filesystem::path& path);
    // The same for text already read; `source` names it in errors.
    static MissionCatalog Parse(std::string_view text, std::string_view source);
    // The shipped data/missions.json, loaded on first use and kept for the app's
    // whole run (cleared when: never; the file does not change while the game runs).
    static std::shared_ptr<const MissionCatalog> Shipped();
    static std::filesystem::path ShippedPath();
    // Refuses a GameData whose per-mission tables have fewer entries than there are missions;
    // `source` names the GameData file in the message.
    static void CheckTables(const MissionCatalog& catalog, const GameData& data, std::string_view source);
    // Loads and cross-checks the shipped missions and GameData, as start-up does before the
    // first scene; throws MissionCatalogError (or GameData's own error) when either is unusable.
    static void CheckShipped();
};
