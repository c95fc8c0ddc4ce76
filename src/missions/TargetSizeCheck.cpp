/*
 * Turns distances and rifle zoom into pixel heights and refuses a mission whose targets come out
 * too small. For each mission Check works out the cash at hand, picks a rifle with RifleFor and
 * passes that rifle's full-zoom view to Problem, which measures each target at each of his places.
 * The steps depend on one another in that order, and the first failure ends the whole check with
 * an exception.
 */
#include "missions/TargetSizeCheck.h"

#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "missions/MissionCatalog.h"
#include "profile/GameData.h"

namespace {

bool IsTarget(const CharacterEntry& character) {
    return character.role == MissionRole::Target || character.role == MissionRole::Gunman;
}

// Where a character can be shot from the post: where he stands, and every point of his route.
// A rider stands on his vehicle, so his place is counted from the vehicle's.
std::vector<glm::vec3> PlacesOf(const CharacterEntry& character, const MissionEntry& entry) {
    glm::vec3 base(0.0f);
    if (character.ride) {
        for (const VehicleEntry& vehicle : entry.vehicles) {
            if (vehicle.name == *character.ride) {
                base = vehicle.at;
            }
        }
    }
    // For a rider `at` is an offset: a vehicle at (10, 0, 50) and a rider at (0, 1, 0) give (10,
    // 1, 50). For anyone else the base is zero and `at` is used unchanged.
    std::vector<glm::vec3> places{base + character.at};
    // Route points are taken as they stand, without the base, and a rider's own route is not
    // counted.
    if (character.route && !character.ride) {
        for (const RouteWaypoint& point : character.route->points) {
            places.push_back(point.position);
        }
    }
    return places;
}

std::string Rounded(float value, int decimals = 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

}  // namespace

float TargetSizeCheck::Pixels(float height, float distance, float fovDegrees, int lines) {
    // Keeps the division below from meeting zero. The result of 0 is under both minimums, so
    // Problem reports a target standing exactly at the post.
    if (distance <= 0.0f || fovDegrees <= 0.0f) {
        return 0.0f;
    }
    // The divisor is the height of the view at one metre. For 1.78 m seen from 100 m through 10
    // degrees: 0.0178 / 0.175 * 720 is about 73 pixels, and a head of 0.27 m gets about 11, so
    // both pass.
    return height / distance / (2.0f * std::tan(glm::radians(fovDegrees) * 0.5f)) * static_cast<float>(lines);
}

int TargetSizeCheck::CampaignCash(const GameData& data, int mission, const Optics& optics) {
    int cash = optics.startingCash;
    // Mission index 0 has the starting cash alone; index 2 adds the cash of missions 0 and 1 and
    // two lots of free coins. Missions beyond the end of levelCash add neither.
    for (int before = 0; before < mission && before < static_cast<int>(data.levelCash.size()); ++before) {
        cash += data.levelCash[before] + optics.freeCoins;
    }
    return cash;
}

int TargetSizeCheck::RifleFor(int cash, const std::vector<int>& prices, const Optics& optics) {
    int best = -1;
    for (int rifle = 0;
         rifle < static_cast<int>(prices.size()) && rifle < static_cast<int>(optics.fullZoomFov.size());
         ++rifle) {
        if (prices[rifle] > cash) {
            continue;
        }
        // A smaller field of view means a closer zoom. With views 12, 8, 8, prices 0, 500, 400 and
        // 600 cash, the choice moves from rifle 0 to 1, then to 2, which zooms alike for less.
        const bool closer = best < 0 || optics.fullZoomFov[rifle] < optics.fullZoomFov[best];
        const bool asCloseButCheaper = best >= 0 && optics.fullZoomFov[rifle] == optics.fullZoomFov[best] &&
                                       prices[rifle] < prices[best];
        if (closer || asCloseButCheaper) {
            best = rifle;
        }
    }
    return best;
}

std::string TargetSizeCheck::Problem(const MissionEntry& entry, float fovDegrees, const Optics& optics) {
    for (const CharacterEntry& character : entry.characters) {
        if (!IsTarget(character)) {
            continue;
        }
        for (const glm::vec3& place : PlacesOf(character, entry)) {
            const float distance = glm::distance(place, entry.player.position);
            const float tall = Pixels(optics.characterHeight, distance, fovDegrees);
            const float head = Pixels(optics.headHeight, distance, fovDegrees);
            // Falling short in either measure is enough, and one bad route point fails the target
            // even if the others are near.
            if (tall < kMinTall || head < kMinHead) {
                return "target \"" + character.name + "\" at " + Rounded(distance) + " m stands " +
                       Rounded(tall) + " px tall (head " + Rounded(head) + " px) at " +
                       Rounded(fovDegrees, 1) + " degrees of full zoom on 720 lines; needs " +
                       Rounded(kMinTall) + " (head " + Rounded(kMinHead) + "): bring him closer";
            }
        }
    }
    return "";
}

void TargetSizeCheck::Check(const MissionCatalog& catalog, const GameData& data, const Optics& optics,
                            const std::string& source) {
    for (size_t i = 0; i < catalog.missions.size(); ++i) {
        const MissionEntry& entry = catalog.missions[i];
        const std::string where = "mission " + std::to_string(entry.number);
        // Cash follows the position in the catalogue, while the messages use the entry's own
        // number.
        const int cash = CampaignCash(data, static_cast<int>(i), optics);
        const int rifle = RifleFor(cash, data.gunPrice, optics);
        // Must stay ahead of the lookup in fullZoomFov below, where -1 would index outside the
        // list.
        if (rifle < 0) {
            throw MissionCatalogError(source + ": " + where +
                                      ": no rifle is affordable with the campaign's " + std::to_string(cash) +
                                      " cash");
        }
        const std::string problem = Problem(entry, optics.fullZoomFov[rifle], optics);
        if (!problem.empty()) {
            throw MissionCatalogError(source + ": " + where + ": " + problem + " (rifle " +
                                      std::to_string(rifle + 1) + ", the best the campaign's " +
                                      std::to_string(cash) + " cash buys)");
        }
    }
}
