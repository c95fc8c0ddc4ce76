/*
 * Finds the first reason a mission entry cannot be played and returns it as a sentence, or an
 * empty string when there is none. Problem gathers the field names bound by police bars, vehicles,
 * characters and their routes into one list, then compares that list both ways with the reference
 * fields of the entry's rule script. Bars and vehicles are read before characters, because a
 * character may name one of them. Waypoint events are judged after that, once the shape of each
 * route has been accepted.
 */
#include "missions/MissionCheck.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "missions/MissionCatalog.h"
#include "missions/MissionScripts.h"

namespace {

using nlohmann::json;

// Stands in the list of binds for a waypoint event that fails the mission.
constexpr const char* kFailOperation = "(fail)";

// The scripts with a public failure operation a waypoint event can call.
const std::set<std::string> kFailable{"LevelOne",   "LevelTwo",    "LevelFour",   "LevelSix",
                                      "LevelSeven", "LevelNine",   "LevelTen",    "LevelFifteen",
                                      "LevelSixA",  "LevelEleven", "LevelTwelve", "LevelFourteen"};
const std::set<std::string> kRoles{"target", "hostage", "civilian", "police", "gunman", "bystander"};
// The roles whose death the briefing says fails the mission; a bystander's changes nothing.
const std::set<std::string> kProtectedRoles{"hostage", "civilian", "police"};
const std::set<std::string> kVehicleKinds{"car", "van", "bus", "helicopter"};

// An item without a string name is called by its one-based place: index 0 with the fallback
// "Vehicle" gives "Vehicle1". Rides, shots and start or stop events are matched against these
// names too, so changing the fallback or the numbering changes what mission data can refer to.
std::string Name(const json& item, const char* fallback, size_t index) {
    const auto name = item.find("name");
    return name != item.end() && name->is_string() ? name->get<std::string>()
                                                   : std::string(fallback) + std::to_string(index + 1);
}

// What one route lacks, if anything; also collects the field its mover binds.
std::string RouteProblem(const json& route, const std::string& owner, std::vector<std::string>& binds) {
    if (!route.is_object()) {
        return "the route of " + owner + " is not an object";
    }
    const auto points = route.find("points");
    if (points == route.end() || !points->is_array() || points->size() < 2) {
        return "the route of " + owner + " has fewer than two points";
    }
    for (const json& point : *points) {
        // The fourth number is optional: [1, 0, 5] and [1, 0, 5, 2] pass, while [1, 0] and [1, 0,
        // "5"] are refused.
        if (!point.is_array() || point.size() < 3 || point.size() > 4 ||
            !std::all_of(point.begin(), point.end(), [](const json& v) { return v.is_number(); })) {
            return "a point of the route of " + owner + " is not [x, y, z] or [x, y, z, wait]";
        }
    }
    if (const auto bind = route.find("bind"); bind != route.end() && bind->is_string()) {
        binds.push_back(bind->get<std::string>());
    }
    // A "fail" action is only noted here, since this function does not know which script the
    // mission plays by. Problem looks for the marker once the routes have been read. A route
    // without events, or an event without "do", adds nothing.
    for (const json& event : route.value("events", json::array())) {
        for (const json& action : event.value("do", json::array())) {
            if (action == "fail") {
                binds.push_back(kFailOperation);
            }
        }
    }
    return "";
}

// A missing or non-string value adds nothing, so the script field it was meant for is later
// reported as unbound unless something else binds it.
void CollectBind(const json& item, const char* key, std::vector<std::string>& binds) {
    if (const auto bind = item.find(key); bind != item.end() && bind->is_string()) {
        binds.push_back(bind->get<std::string>());
    }
}

// Besides checking, this fills the set of vehicle names that CharactersProblem tests rides
// against. It returns at the first problem, so the set and the binds are complete only when the
// result is empty.
std::string VehiclesProblem(const MissionEntry& entry, std::vector<std::string>& binds,
                            std::set<std::string>& vehicles) {
    for (size_t i = 0; i < entry.vehicles.size(); ++i) {
        const json& vehicle = entry.vehicles[i];
        if (!vehicle.is_object()) {
            return "vehicles[" + std::to_string(i) + "] is not an object";
        }
        const std::string name = Name(vehicle, "Vehicle", i);
        vehicles.insert(name);
        // A vehicle that gives no kind counts as a car.
        if (!kVehicleKinds.count(vehicle.value("kind", "car"))) {
            return "vehicle " + name + " is of an unknown kind";
        }
        CollectBind(vehicle, "bind", binds);
        // One vehicle can fill two script fields: its path through "bind" and its wheels through
        // "tyres". Its route may add a third name through a "bind" of its own.
        CollectBind(vehicle, "tyres", binds);
        // What a vehicle's "bind" hands to the script is its path, so without a route there would
        // be nothing to hand over.
        if (vehicle.contains("bind") && !vehicle.contains("route")) {
            return "vehicle " + name + " binds a path but has no route";
        }
        if (vehicle.contains("route")) {
            if (std::string problem = RouteProblem(vehicle["route"], name, binds); !problem.empty()) {
                return problem;
            }
        }
    }
    return "";
}

// Needs the finished sets of vehicle and bar names, so it runs after both have been gathered.
std::string CharactersProblem(const MissionEntry& entry, std::vector<std::string>& binds,
                              const std::set<std::string>& vehicles, const std::set<std::string>& bars) {
    for (size_t i = 0; i < entry.characters.size(); ++i) {
        const json& character = entry.characters[i];
        if (!character.is_object()) {
            return "characters[" + std::to_string(i) + "] is not an object";
        }
        const std::string name = Name(character, "Character", i);
        // The default role is a protected one: a character with neither "role" nor "bind" is read
        // as a civilian and refused just below.
        const std::string role = character.value("role", "civilian");
        if (!kRoles.count(role)) {
            return "character " + name + " has an unknown role";
        }
        if (kProtectedRoles.count(role) && !character.contains("bind")) {
            return "character " + name + " is a protected " + role +
                   " the rules never watch: bind it, or make it a bystander";
        }
        CollectBind(character, "bind", binds);
        if (character.contains("route")) {
            if (std::string problem = RouteProblem(character["route"], name, binds); !problem.empty()) {
                return problem;
            }
        }
        // An unnamed vehicle can still be ridden by its generated name, such as "Vehicle2" for the
        // second in the list.
        if (character.contains("ride") && !vehicles.count(character.value("ride", ""))) {
            return "character " + name + " rides a vehicle the mission does not have";
        }
        // The test goes by the "shoots" key, whatever the character's role is.
        if (character.contains("shoots") && !bars.count(character.value("shoots", ""))) {
            return "gunman " + name + " fires on a police bar the mission does not have";
        }
    }
    return "";
}

// What a waypoint event may do: fail the mission, hide the walker, or start or stop a route the
// mission has.
std::string EventsProblem(const MissionEntry& entry) {
    // Route names are gathered from both lists before any event is judged, so a character's event
    // can start a vehicle's route and an early route can stop a later one. The stored pointers
    // lead into the entry, which stays unchanged throughout.
    std::set<std::string> routes;
    std::vector<std::pair<std::string, const json*>> owners;
    for (const json* list : {&entry.characters, &entry.vehicles}) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& item = (*list)[i];
            if (item.contains("route")) {
                // The fallback word depends on the list, so an unnamed owner gets the same name
                // here as in the earlier checks.
                const std::string name = Name(item, list == &entry.vehicles ? "Vehicle" : "Character", i);
                routes.insert(name);
                owners.emplace_back(name, &item["route"]);
            }
        }
    }
    for (const auto& [owner, route] : owners) {
        for (const json& event : route->value("events", json::array())) {
            for (const json& action : event.value("do", json::array())) {
                // An action that is not a string is turned into its JSON text, which matches no
                // known action but can be quoted in the message.
                const std::string what = action.is_string() ? action.get<std::string>() : action.dump();
                const auto colon = what.find(':');
                const std::string verb = what.substr(0, colon);
                // "start:Vehicle1" splits into the verb "start" and the route "Vehicle1". The npos
                // test must come before the look-up: for a bare "start", colon + 1 wraps round to
                // 0, and the whole word would be looked up as a route name.
                const bool known = what == "fail" || what == "board" ||
                                   ((verb == "start" || verb == "stop") && colon != std::string::npos &&
                                    routes.count(what.substr(colon + 1)));
                if (!known) {
                    return "the route of " + owner + " has an event that cannot be done: " + what;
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
    for (size_t i = 0; i < entry.policeBars.size(); ++i) {
        if (!entry.policeBars[i].is_object()) {
            return "policeBars[" + std::to_string(i) + "] is not an object";
        }
        bars.insert(Name(entry.policeBars[i], "Bar", i));
        CollectBind(entry.policeBars[i], "bind", binds);
    }
    if (std::string problem = VehiclesProblem(entry, binds, vehicles); !problem.empty()) {
        return problem;
    }
    if (std::string problem = CharactersProblem(entry, binds, vehicles, bars); !problem.empty()) {
        return problem;
    }
    // The marker has to leave the list before the comparison below, or it would be reported as a
    // reference the script does not have. Several events may each have added one, so all copies
    // are erased.
    const auto fail = std::find(binds.begin(), binds.end(), std::string(kFailOperation));
    if (fail != binds.end()) {
        if (!kFailable.count(entry.rules)) {
            return "a route event fails the mission, but " + entry.rules +
                   " has no failure operation to call";
        }
        binds.erase(std::remove(binds.begin(), binds.end(), std::string(kFailOperation)), binds.end());
    }
    // An unknown script yields no fields, so any bind at all is then refused.
    const std::vector<std::string> fields = MissionScripts::ReferenceFieldsOf(entry.rules);
    // Unknown binds are reported before unfilled fields, so a misspelt bind is quoted as it was
    // written and not as the field it failed to fill.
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
    const bool fitsZone = entry.rules == "LevelFive" || entry.rules == "LevelSix";
    if (fitsZone && entry.zones.empty()) {
        return entry.rules + " needs a trigger zone on its mission object (\"zones\")";
    }
    return "";
}
