/*
 * Decides whether a mission entry that already has the right shape can be played by its rule
 * script. Problem gathers names as it goes: bars first, then vehicles, then characters, because a
 * character may refer to both of the others. The same pass fills one list of binds, which is then
 * compared in both directions with the reference fields of the script. Tests run in a fixed order
 * and the first failure is returned as text, with an empty string for none.
 */
#include "missions/MissionCheck.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "missions/MissionEntry.h"
#include "missions/MissionScripts.h"

namespace {

// Stands in the list of binds for a waypoint event that fails the mission.
constexpr const char* kFailOperation = "(fail)";

// The roles whose death the briefing says fails the mission; a bystander's changes nothing.
bool Protected(MissionRole role) {
    return role == MissionRole::Hostage || role == MissionRole::Civilian || role == MissionRole::Police;
}

const char* RoleName(MissionRole role) {
    switch (role) {
        case MissionRole::Hostage:
            return "hostage";
        case MissionRole::Police:
            return "police";
        // The default answers for Civilian: the caller asks only after Protected has said yes,
        // which leaves Hostage, Police and Civilian.
        default:
            return "civilian";
    }
}

void CollectBind(const std::optional<std::string>& bind, std::vector<std::string>& binds) {
    if (bind) {
        binds.push_back(*bind);
    }
}

// Collects the field a route's mover binds, and a stand-in for each event that fails the mission.
void CollectRouteBinds(const std::optional<RouteEntry>& route, std::vector<std::string>& binds) {
    if (!route) {
        return;
    }
    CollectBind(route->bind, binds);
    for (const RouteEvent& event : route->events) {
        for (const RouteAction& action : event.actions) {
            if (action.verb == RouteAction::Verb::Fail) {
                binds.push_back(kFailOperation);
            }
        }
    }
}

std::string VehiclesProblem(const MissionEntry& entry, std::vector<std::string>& binds,
                            std::set<std::string>& vehicles) {
    for (const VehicleEntry& vehicle : entry.vehicles) {
        // The name is kept even for a vehicle without a bind or a route, since a character may
        // ride it.
        vehicles.insert(vehicle.name);
        CollectBind(vehicle.bind, binds);
        CollectBind(vehicle.tyres, binds);
        // The bind of a vehicle refers to its path, so without a route the script's reference
        // would have nothing behind it.
        if (vehicle.bind && !vehicle.route) {
            return "vehicle " + vehicle.name + " binds a path but has no route";
        }
        CollectRouteBinds(vehicle.route, binds);
    }
    return "";
}

std::string CharactersProblem(const MissionEntry& entry, std::vector<std::string>& binds,
                              const std::set<std::string>& vehicles, const std::set<std::string>& bars) {
    for (const CharacterEntry& character : entry.characters) {
        // A protected character needs a bind, or its death would go unnoticed by the rules.
        // Target, Gunman and Bystander pass this test without one.
        if (Protected(character.role) && !character.bind) {
            return "character " + character.name + " is a protected " + RoleName(character.role) +
                   " the rules never watch: bind it, or make it a bystander";
        }
        CollectBind(character.bind, binds);
        CollectRouteBinds(character.route, binds);
        if (character.ride && !vehicles.count(*character.ride)) {
            return "character " + character.name + " rides a vehicle the mission does not have";
        }
        if (character.shoots && !bars.count(*character.shoots)) {
            return "gunman " + character.name + " fires on a police bar the mission does not have";
        }
    }
    return "";
}

// A waypoint event may start or stop only a route the mission has.
std::string EventsProblem(const MissionEntry& entry) {
    // A route goes by the name of the character or vehicle that owns it, in one shared set. Both
    // loops below must finish before an event is tested, because a character's event may start a
    // vehicle's route.
    std::set<std::string> routes;
    std::vector<std::pair<std::string, const RouteEntry*>> owners;
    auto collect = [&](const std::string& name, const std::optional<RouteEntry>& route) {
        if (route) {
            routes.insert(name);
            owners.emplace_back(name, &*route);
        }
    };
    for (const CharacterEntry& character : entry.characters) {
        collect(character.name, character.route);
    }
    for (const VehicleEntry& vehicle : entry.vehicles) {
        collect(vehicle.name, vehicle.route);
    }
    for (const auto& [owner, route] : owners) {
        for (const RouteEvent& event : route->events) {
            for (const RouteAction& action : event.actions) {
                const bool acts =
                    action.verb == RouteAction::Verb::Start || action.verb == RouteAction::Verb::Stop;
                if (acts && !routes.count(action.route)) {
                    const char* verb = action.verb == RouteAction::Verb::Start ? "start:" : "stop:";
                    return "the route of " + owner + " has an event that cannot be done: " + verb +
                           action.route;
                }
            }
        }
    }
    return "";
}

}  // namespace

std::string MissionCheck::Problem(const MissionEntry& entry) {
    std::vector<std::string> binds;
    std::set<std::string> vehicles;
    std::set<std::string> bars;
    if (entry.policeBars.size() > PoliceBarEntry::kMost) {
        return "the play screen has room for " + std::to_string(PoliceBarEntry::kMost) +
               " police bars, not " + std::to_string(entry.policeBars.size());
    }
    for (const PoliceBarEntry& bar : entry.policeBars) {
        bars.insert(bar.name);
        CollectBind(bar.bind, binds);
    }
    if (std::string problem = VehiclesProblem(entry, binds, vehicles); !problem.empty()) {
        return problem;
    }
    if (std::string problem = CharactersProblem(entry, binds, vehicles, bars); !problem.empty()) {
        return problem;
    }
    const auto fail = std::find(binds.begin(), binds.end(), std::string(kFailOperation));
    if (fail != binds.end()) {
        if (!MissionScripts::CanFail(entry.rules)) {
            return "a route event fails the mission, but " + entry.rules +
                   " has no failure operation to call";
        }
        binds.erase(std::remove(binds.begin(), binds.end(), std::string(kFailOperation)), binds.end());
    }
    const std::vector<std::string> fields = MissionScripts::ReferenceFieldsOf(entry.rules);
    // Each bind must be a field, and each field must be bound; repeats are accepted. For fields a
    // and b, the binds a, a, b pass, a, b, c fail on c, and a alone fails on b.
    for (const std::string& bind : binds) {
        if (std::find(fields.begin(), fields.end(), bind) == fields.end()) {
            return entry.rules + " has no reference \"" + bind + "\"";
        }
    }
    for (const std::string& field : fields) {
        if (std::find(binds.begin(), binds.end(), field) == binds.end()) {
            return entry.rules + " needs \"" + field + "\", and nothing in the mission binds it";
        }
    }
    if (std::string problem = EventsProblem(entry); !problem.empty()) {
        return problem;
    }
    // These two rule scripts are refused without a zone; for the others an empty list is accepted.
    const bool fitsZone = entry.rules == "LevelFive" || entry.rules == "LevelSix";
    if (fitsZone && entry.zones.empty()) {
        return entry.rules + " needs a trigger zone on its mission object (\"zones\")";
    }
    return "";
}

bool MissionCheck::IsProtectedRole(MissionRole role) {
    return Protected(role);
}
