#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class GameData;
class MissionCatalog;
struct MissionEntry;

// Whether a player who reads the briefing can tell each target from everyone else: every target
// is dressed by a look of his own ("look" in data/missions.json), the briefing names its coat's
// colour, hat and bag, and nobody else in the mission (nor the place's crowds) may wear that coat's
// colour, that hat or that bag. Gunmen are known by their masks and rifles and need no look.
class TargetLookCheck {
  public:
    // What people wear when the data gives them no look, from the game's own clothes: the coat
    // colours and hats of each role's outfits, and the coats of the figures a place stands about.
    struct Wardrobe {
        struct Clothes {
            std::vector<glm::vec3> coats;
            std::vector<std::string> hats;
        };
        std::map<std::string, Clothes> byRole;  // "civilian", "police", "hostage", ...
        std::vector<glm::vec3> crowdCoats;
    };
    // Two coats closer than this (RGB, 0..1 a channel) read as one colour through the scope.
    static constexpr float kSameColour = 0.25f;

    // The first thing in the mission that lets a target be mistaken, in words; empty when none.
    // `briefing` is the mission's objective and hint, which must name each target's look.
    static std::string Problem(const MissionEntry& entry, const Wardrobe& wardrobe,
                               const std::string& briefing);
    // Refuses, with the file, the mission and the reason, the first mission where that happens.
    static void Check(const MissionCatalog& catalog, const GameData& data, const Wardrobe& wardrobe,
                      const std::string& source);
};
