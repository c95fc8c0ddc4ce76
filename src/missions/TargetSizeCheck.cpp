/*
 * Walks the catalog in campaign order and throws on the first mission with a target too small to
 * aim at. For each mission, Check adds up the cash earned so far, picks the rifle that cash buys,
 * and passes that rifle's full-zoom view to Problem. Problem measures each place of each target or
 * gunman with Pixels and returns the first failure as text, to which Check adds the source and
 * mission.
 */
#include "missions/TargetSizeCheck.h"

#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "missions/MissionCatalog.h"
#include "profile/GameData.h"

namespace {

// A missing or short array gives the fallback, so a character without "at" is placed at the
// origin; elements after the third are ignored.
glm::vec3 Vec3(const nlohmann::json& value, glm::vec3 fallback = glm::vec3(0.0f)) {
    if (!value.is_array() || value.size() < 3) {
        return fallback;
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

bool IsTarget(const nlohmann::json& character) {
    const std::string role = character.value("role", std::string());
    return role == "target" || role == "gunman";
}

// Where a character can be shot from the post: where he stands, and every point of his route.
// A rider stands on his vehicle, so his place is counted from the vehicle's.
std::vector<glm::vec3> PlacesOf(const nlohmann::json& character, const MissionEntry& entry) {
    glm::vec3 base(0.0f);
    if (character.contains("ride")) {
        for (const auto& vehicle : entry.vehicles) {
            if (vehicle.value("name", std::string()) == character["ride"].get<std::string>()) {
                // The loop runs on after a match, so with duplicate names the last vehicle counts;
                // with no match the base stays at the origin.
                base = Vec3(vehicle.value("at", nlohmann::json()));
            }
        }
    }
    std::vector<glm::vec3> places{base + Vec3(character.value("at", nlohmann::json()))};
    // Route points are taken as they stand, without the base added; a rider's own route is
    // skipped, leaving only his place on the vehicle.
    if (character.contains("route") && !character.contains("ride")) {
        for (const auto& point : character["route"].value("points", nlohmann::json::array())) {
            places.push_back(Vec3(point));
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

// The view spans 2 * distance * tan(fov / 2) metres, and the target's share of that is scaled to
// the screen lines. For example, 1.78 m at 50 m through 10 degrees is 0.0356 / 0.175 * 720, about
// 146 pixels.
float TargetSizeCheck::Pixels(float height, float distance, float fovDegrees, int lines) {
    // Avoids dividing by zero; the result of 0 is below both minimums, so Problem reports such a
    // place.
    if (distance <= 0.0f || fovDegrees <= 0.0f) {
        return 0.0f;
    }
    return height / distance / (2.0f * std::tan(glm::radians(fovDegrees) * 0.5f)) * static_cast<float>(lines);
}

// Nothing is taken off for purchases. With 100 to start, level cash of 200 and 300 and 50 free
// coins, index 2 gives 100 + 250 + 350 = 700. Past the end of levelCash neither amount is added.
int TargetSizeCheck::CampaignCash(const GameData& data, int mission, const Optics& optics) {
    int cash = optics.startingCash;
    for (int before = 0; before < mission && before < static_cast<int>(data.levelCash.size()); ++before) {
        cash += data.levelCash[before] + optics.freeCoins;
    }
    return cash;
}

// With prices 0, 500, 800, views of 10, 6, 6 degrees and 900 cash, index 1 replaces index 0 for
// its narrower view, and index 2 loses the tie because it costs more.
int TargetSizeCheck::RifleFor(int cash, const std::vector<int>& prices, const Optics& optics) {
    int best = -1;
    for (int rifle = 0;
         rifle < static_cast<int>(prices.size()) && rifle < static_cast<int>(optics.fullZoomFov.size());
         ++rifle) {
        if (prices[rifle] > cash) {
            continue;
        }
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
    for (const auto& character : entry.characters) {
        if (!IsTarget(character)) {
            continue;
        }
        for (const glm::vec3& place : PlacesOf(character, entry)) {
            const float distance = glm::distance(place, entry.player.position);
            const float tall = Pixels(optics.characterHeight, distance, fovDegrees);
            const float head = Pixels(optics.headHeight, distance, fovDegrees);
            // With the default heights a target 60 pixels tall has a head of about 9.1, so the
            // head limit decides only when the proportions differ.
            if (tall < kMinTall || head < kMinHead) {
                return "target \"" + character.value("name", std::string("?")) + "\" at " +
                       Rounded(distance) + " m stands " + Rounded(tall) + " px tall (head " + Rounded(head) +
                       " px) at " + Rounded(fovDegrees, 1) + " degrees of full zoom on 720 lines; needs " +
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
        // Cash follows the position in the catalog, while the messages name the entry's own
        // number.
        const int cash = CampaignCash(data, static_cast<int>(i), optics);
        const int rifle = RifleFor(cash, data.gunPrice, optics);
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
