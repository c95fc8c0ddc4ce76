#pragma once

#include <string>
#include <vector>

class GameData;
class MissionCatalog;
struct MissionEntry;

// Whether every mission's targets can be hit by a player who plays the campaign as it comes: at the
// full zoom of the rifle the campaign's own cash can buy by that mission, each target (and his head)
// must stand tall enough on a 720-line screen to be aimed at. Worked out from the data alone: where
// the post and the targets stand, the rifles' zoom and prices, the characters' height.
class TargetSizeCheck {
  public:
    static constexpr int kLines = 720;
    static constexpr float kMinTall = 60.0f;  // pixels of a whole target
    static constexpr float kMinHead = 8.0f;   // pixels of his head

    // What the check knows of the rifles and the people, from the game's own sheets.
    struct Optics {
        std::vector<float> fullZoomFov;  // degrees of view at full zoom, by rifle in shop order
        float characterHeight = 1.78f;   // metres
        float headHeight = 0.27f;        // metres
        int startingCash = 0;            // what a fresh profile holds
        int freeCoins = 0;               // one rewarded video's coins, taken at most once a mission
    };

    // Screen height in pixels of `height` metres seen from `distance` metres through a view of
    // `fovDegrees` (vertical) on a screen of `lines`.
    static float Pixels(float height, float distance, float fovDegrees, int lines = kLines);
    // The cash a player can have when mission index `mission` opens: the starting cash, the completion
    // cash of every mission before it, and one free-coins reward for each of those missions.
    static int CampaignCash(const GameData& data, int mission, const Optics& optics);
    // The rifle the check holds a mission to: of the rifles that cash buys, the one that zooms closest;
    // the cheaper where two zoom alike. -1 when none is affordable.
    static int RifleFor(int cash, const std::vector<int>& prices, const Optics& optics);
    // The first target of the mission too small to aim at, in words; empty when all are big enough.
    static std::string Problem(const MissionEntry& entry, float fovDegrees, const Optics& optics);
    // Refuses, with the file, the mission and the reason, the first mission whose targets are too small.
    static void Check(const MissionCatalog& catalog, const GameData& data, const Optics& optics,
                      const std::string& source);
};
