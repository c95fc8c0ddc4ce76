#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// A missions file that cannot be used: its message names the file, the mission and the reason.
class MissionCatalogError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the player stands in a mission, and which way the view first looks.
struct MissionPost {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;    // degrees about +Y; 0 looks along -Z
    float pitch = 0.0f;  // degrees; positive looks up
};

// One mission's layout, as authored in data/missions.json. The lists of
// characters, vehicles, trigger zones and police bars, and the rule script's own
// settings, stay as authored JSON here: the mission builders read and validate them.
struct MissionEntry {
    int number = 0;        // one-based, as the player sees it
    std::string place;     // what the briefing calls the location
    std::string rules;     // the rule script, e.g. "LevelTwo"
    bool useTime = true;   // the descriptor's time limit
    float minutes = 0.0f;  //
    float seconds = 59.0f;
    int cash = 0;  // paid on completion
    MissionPost player;
    nlohmann::json environment = nlohmann::json::object();  // sky, wind, ground and props
    nlohmann::json scenery = nlohmann::json::object();      // kit, foreground, skyline; may be empty
    nlohmann::json ruleSettings = nlohmann::json::object();
    nlohmann::json characters = nlohmann::json::array();
    nlohmann::json vehicles = nlohmann::json::array();
    nlohmann::json zones = nlohmann::json::array();
    nlohmann::json policeBars = nlohmann::json::array();
};

// Every mission of the story, in order: entry i is mission index i.
class GameData;

class MissionCatalog {
  public:
    std::vector<MissionEntry> missions;

    // The nineteen rule scripts a mission may name.
    static const std::vector<std::string>& RuleScripts();
    // What a mission's "scenery" may name: the kit of its place, what its post looks out
    // over, and its skyline.
    static const std::vector<std::string>& SceneryKits();
    static const std::vector<std::string>& SceneryForegrounds();
    static const std::vector<std::string>& ScenerySkylines();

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
