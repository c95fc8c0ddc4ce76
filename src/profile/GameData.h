#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A data file that cannot be used: its message names the file, the table and the entry.
class GameDataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The read-only tables of the briefings and the shop, authored in data/gamedata.json.
// The five mission tables are indexed by the zero-based story-one mission index,
// `gunPrice` by sniper index. Every reader holds the same shared instance (Shipped()).
class GameData {
  public:
    static constexpr int kMissionCount = 20;
    static constexpr int kSniperCount = 4;

    std::vector<std::string> levelObjectives;
    std::vector<std::string> levelHints;
    std::vector<int> levelCash;
    std::vector<int> levelExperience;
    std::vector<int> energyCostOfLevel;
    std::vector<int> gunPrice;

    // Reads and validates a file; throws GameDataError when it is unusable.
    static GameData Load(const std::filesystem::path& path);
    // The same for text already read; `source` names it in errors.
    static GameData Parse(std::string_view text, std::string_view source);
    // The shipped data/gamedata.json.
    static GameData LoadShipped();
    // The shipped tables, loaded on first use and kept for the app's whole run.
    // Cleared when: never (the file does not change while the game runs).
    static std::shared_ptr<const GameData> Shipped();

    // The game's data folder: $SNIPER_DATA_DIR, else data/ beside the binary,
    // else the source tree's data/.
    static std::filesystem::path DataDirectory();
};
