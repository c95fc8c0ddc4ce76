/*
 * Turns one JSON object into a MissionEntry, refusing the first value found with a wrong type,
 * range or name. Read makes an At for the mission and passes it down; a step into a key or list
 * element makes a longer At, so the reader that finds the fault can say where it stands. Small
 * readers for numbers, text and vectors share the shape (value, at), which lets Optional apply
 * them to a key that may be missing and otherwise leave the default of the entry struct. Links
 * between parts, such as a rider and its vehicle, are not resolved here.
 */
#include "missions/MissionReader.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "missions/MissionCatalog.h"

namespace {

using nlohmann::json;

// Where in the file a value stands, so a refusal can name it.
struct At {
    // A view, not a copy: the text behind it must outlive this At and those derived from it.
    // Refuse copies it into the exception.
    std::string_view source;
    std::string path;

    // Both operators return a new At and leave this one alone. From "missions[1] (mission 2)", `/
    // "player"` gives "missions[1] (mission 2).player", and `[0]` on that adds "[0]".
    At operator/(const char* key) const { return {source, path + "." + key}; }
    At operator[](size_t index) const { return {source, path + "[" + std::to_string(index) + "]"}; }
    [[noreturn]] void Refuse(const std::string& reason) const {
        throw MissionCatalogError(std::string(source) + ": " + path + ": " + reason);
    }
};

// Null only for a missing key. A key set to JSON null is found, so its reader sees it and, for
// instance, Text refuses it.
const json* Field(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// A number a float holds: 1e300 is a double, and would be infinite once read.
float Number(const json& value, const At& at) {
    // The type test comes first because get<double>() on text or a list throws the library's own
    // exception, which would not name the place in the file.
    if (!value.is_number() || !std::isfinite(static_cast<float>(value.get<double>()))) {
        at.Refuse("expected a number");
    }
    return value.get<float>();
}

int Whole(const json& value, const At& at) {
    // A literal such as 2.0 is stored as floating point and is refused. The range is compared as
    // long long, so 3000000000 is refused instead of being cut down to an int.
    if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
        value.get<long long>() > std::numeric_limits<int>::max()) {
        at.Refuse("expected a whole number");
    }
    return value.get<int>();
}

bool Flag(const json& value, const At& at) {
    if (!value.is_boolean()) {
        at.Refuse("expected true or false");
    }
    return value.get<bool>();
}

std::string Text(const json& value, const At& at) {
    if (!value.is_string()) {
        at.Refuse("expected text");
    }
    return value.get<std::string>();
}

glm::vec3 Vector3(const json& value, const At& at) {
    if (!value.is_array() || value.size() != 3) {
        at.Refuse("expected [x, y, z]");
    }
    return {Number(value[0], at[0]), Number(value[1], at[1]), Number(value[2], at[2])};
}

// A place in the world: past its edge, the lanes a shot must keep clear would never end.
glm::vec3 Place(const json& value, const At& at) {
    const glm::vec3 place = Vector3(value, at);
    for (int axis = 0; axis < 3; ++axis) {
        // The edge itself counts as inside: 700 passes and 700.5 is refused. The path gains the
        // axis index, so a bad z ends in "[2]".
        if (std::abs(place[axis]) > kWorldHalfExtent) {
            at[size_t(axis)].Refuse("outside the world: expected -" + std::to_string(int(kWorldHalfExtent)) +
                                    " to " + std::to_string(int(kWorldHalfExtent)));
        }
    }
    return place;
}

glm::vec3 Extent(const json& value, const At& at) {
    const glm::vec3 size = Vector3(value, at);
    for (int axis = 0; axis < 3; ++axis) {
        // Zero is allowed, and the top is the full width of the world, 1400, since a size may span
        // both sides of the origin.
        if (size[axis] < 0.0f || size[axis] > 2.0f * kWorldHalfExtent) {
            at[size_t(axis)].Refuse("expected a size from 0 to " +
                                    std::to_string(int(2.0f * kWorldHalfExtent)));
        }
    }
    return size;
}

template <class Value, size_t N>
std::string NamesOf(const NameTable<Value, N>& names) {
    std::string list;
    for (const auto& [value, name] : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

template <class Value, size_t N>
std::optional<Value> Named(const json& value, const NameTable<Value, N>& names) {
    // A value that is not text gives no match rather than an error, so a caller can word its own
    // refusal, as Character does for a role. The comparison is exact, case included.
    if (value.is_string()) {
        for (const auto& [known, name] : names) {
            if (value.get<std::string>() == name) {
                return known;
            }
        }
    }
    return std::nullopt;
}

template <class Value, size_t N>
Value Choice(const json& value, const NameTable<Value, N>& names, const At& at) {
    const std::optional<Value> chosen = Named(value, names);
    if (!chosen) {
        at.Refuse("expected one of " + NamesOf(names));
    }
    return *chosen;
}

// Reads `key` into `into` when the object has it; the field keeps its default otherwise.
template <class T, class Read>
void Optional(const json& object, const char* key, const At& at, T& into, Read read) {
    // With the key missing, `read` is not called, so a std::optional field stays empty and a plain
    // one keeps its struct default. A key that is present has to satisfy its reader.
    if (const json* value = Field(object, key)) {
        into = read(*value, at / key);
    }
}

// Arguments are built before the test, so `reason` is composed even when all is well and must not
// rely on the condition it reports. Once Expect returns, the condition holds, and callers
// dereference pointers on the strength of that.
void Expect(bool sound, const At& at, const std::string& reason) {
    if (!sound) {
        at.Refuse(reason);
    }
}

const json& ListOf(const json& object, const char* key, const At& at) {
    // Callers hold the result by reference, so a missing list needs something that outlives the
    // call. One static empty array serves them, and their loops then run zero times.
    static const json none = json::array();
    const json* list = Field(object, key);
    if (list && !list->is_array()) {
        (at / key).Refuse("expected a list");
    }
    return list ? *list : none;
}

std::string Numbered(const char* fallback, size_t number) {
    return fallback + std::to_string(number);
}

// ---- routes ----

constexpr NameTable<RouteEntry::Start, 3> kStarts{{{RouteEntry::Start::Now, "now"},
                                                   {RouteEntry::Start::Fire, "fire"},
                                                   {RouteEntry::Start::Script, "script"}}};
constexpr NameTable<RouteEntry::Loop, 3> kLoops{{{RouteEntry::Loop::Once, "once"},
                                                 {RouteEntry::Loop::Loop, "loop"},
                                                 {RouteEntry::Loop::PingPong, "pingpong"}}};

RouteAction Action(const json& action, const std::string& owner, const At& mission) {
    // A value other than text is dumped back to JSON only so that the refusal can show it; the
    // is_string tests below keep it from matching a verb.
    const std::string what = action.is_string() ? action.get<std::string>() : action.dump();
    const auto colon = what.find(':');
    // Splits at the first colon: "start:truck" gives the verb "start" and the route "truck".
    // Without a colon, substr(0, npos) returns the whole text, so a bare "start" still looks like
    // a verb and has to be caught by the npos test below.
    const std::string verb = what.substr(0, colon);
    if (action.is_string() && (what == "fail" || what == "board")) {
        return {what == "fail" ? RouteAction::Verb::Fail : RouteAction::Verb::Board, ""};
    }
    if (action.is_string() && (verb == "start" || verb == "stop") && colon != std::string::npos) {
        // The route name is not looked up here, because its owner may stand later in the mission
        // and not be read yet. MissionCheck does that on the whole entry.
        return {verb == "start" ? RouteAction::Verb::Start : RouteAction::Verb::Stop, what.substr(colon + 1)};
    }
    mission.Refuse("the route of " + owner + " has an event that cannot be done: " + what);
}

RouteEvent Event(const json& event, const std::string& owner, const At& mission, const At& at) {
    Expect(event.is_object(), at, "expected an object {\"at\", \"do\"}");
    RouteEvent read;
    Optional(event, "at", at, read.at, Whole);
    for (const json& action : ListOf(event, "do", at)) {
        read.actions.push_back(Action(action, owner, mission));
    }
    return read;
}

RouteWaypoint Waypoint(const json& point, const std::string& owner, const At& mission, const At& at) {
    const bool shaped = point.is_array() && point.size() >= 3 && point.size() <= 4;
    // Starts from `shaped`, so the loop does not index a value of the wrong kind or length.
    bool numbers = shaped;
    for (size_t i = 0; numbers && i < point.size(); ++i) {
        numbers = point[i].is_number();
    }
    Expect(numbers, mission, "a point of the route of " + owner + " is not [x, y, z] or [x, y, z, wait]");
    RouteWaypoint waypoint;
    // Vector3 takes exactly three elements, so the position is rebuilt without the wait: [1, 0, 2,
    // 5] becomes the place (1, 0, 2) and a wait of 5.
    waypoint.position = Place(json::array({point[0], point[1], point[2]}), at);
    if (point.size() > 3) {
        waypoint.wait = Number(point[3], at[3]);
    }
    return waypoint;
}

RouteEntry Route(const json& route, const std::string& owner, const At& mission, const At& at) {
    Expect(route.is_object(), mission, "the route of " + owner + " is not an object");
    const json* points = Field(route, "points");
    // The pointer is tested before it is used, and past this call `points` is known to be a list
    // of two or more.
    Expect(points && points->is_array() && points->size() >= 2, mission,
           "the route of " + owner + " has fewer than two points");
    RouteEntry read;
    for (size_t i = 0; i < points->size(); ++i) {
        // The parentheses are needed: [] binds tighter than /, so without them the index would
        // apply to the literal "points" instead of the path.
        read.points.push_back(Waypoint((*points)[i], owner, mission, (at / "points")[i]));
    }
    Optional(route, "speed", at, read.speed, Number);
    // Choice needs its name table as well as the value, so a lambda fits it to the two arguments
    // Optional passes.
    Optional(route, "start", at, read.start,
             [](const json& v, const At& a) { return Choice(v, kStarts, a); });
    Optional(route, "fireSpeed", at, read.fireSpeed, Number);
    Optional(route, "loop", at, read.loop, [](const json& v, const At& a) { return Choice(v, kLoops, a); });
    Optional(route, "smooth", at, read.smooth, Flag);
    Optional(route, "bind", at, read.bind, Text);
    const json& events = ListOf(route, "events", at);
    for (size_t i = 0; i < events.size(); ++i) {
        read.events.push_back(Event(events[i], owner, mission, (at / "events")[i]));
    }
    return read;
}

// ---- what stands in the mission ----

constexpr NameTable<MissionRole, 6> kRoles{{{MissionRole::Target, "target"},
                                            {MissionRole::Hostage, "hostage"},
                                            {MissionRole::Civilian, "civilian"},
                                            {MissionRole::Police, "police"},
                                            {MissionRole::Gunman, "gunman"},
                                            {MissionRole::Bystander, "bystander"}}};
constexpr NameTable<MissionVehicleKind, 4> kVehicleKinds{{{MissionVehicleKind::Car, "car"},
                                                          {MissionVehicleKind::Van, "van"},
                                                          {MissionVehicleKind::Bus, "bus"},
                                                          {MissionVehicleKind::Helicopter, "helicopter"}}};

std::optional<int> Outfit(const json& outfit, const At& at) {
    // An empty result means the random look, the same as leaving the key out. The integer test
    // below repeats part of Whole so that its message can mention "random"; Whole still guards the
    // int range.
    if (outfit == "random") {
        return std::nullopt;
    }
    Expect(outfit.is_number_integer(), at, "expected a look number or \"random\"");
    return Whole(outfit, at);
}

bool Vest(const json& mark, const At& at) {
    // The "mark" key takes a single value, so this either returns true or throws. Leaving the key
    // out is the way to have no vest.
    Expect(mark == "vest", at, "expected \"vest\"");
    return true;
}

// A name from one of the attire's lists.
std::string AttireName(const json& value, const At& at, const std::vector<std::string>& names,
                       const char* what) {
    const std::string name = Text(value, at);
    for (const std::string& known : names) {
        if (name == known) {
            return name;
        }
    }
    std::string list;
    for (const std::string& known : names) {
        list += (list.empty() ? "" : ", ") + known;
    }
    at.Refuse("expected a " + std::string(what) + ": one of " + list);
}

std::string Paint(const json& value, const At& at) {
    std::vector<std::string> colours;
    // Attire owns the colour names, so a colour added there is accepted here, and listed in the
    // refusal, without a change to this reader.
    for (const Attire::Colour& colour : Attire::Colours()) {
        colours.emplace_back(colour.name);
    }
    return AttireName(value, at, colours, "colour");
}

Attire Look(const json& look, const At& at) {
    Expect(look.is_object(), at,
           "expected an object {\"coat\", \"trousers\", \"hat\", \"hatColour\", \"bag\"}");
    // Character, Vehicle and Route ignore keys they do not know, but a look refuses them:
    // "hatColor" would otherwise be skipped without a word and leave the hat in its default
    // colour.
    for (const auto& [key, value] : look.items()) {
        const bool known =
            key == "coat" || key == "trousers" || key == "hat" || key == "hatColour" || key == "bag";
        Expect(known, at, "a look has no part \"" + key + "\"");
    }
    Attire read;
    Optional(look, "coat", at, read.coat, Paint);
    Optional(look, "trousers", at, read.trousers, Paint);
    Optional(look, "hatColour", at, read.hatColour, Paint);
    Optional(look, "hat", at, read.hat, [](const json& value, const At& where) {
        return AttireName(value, where, Attire::Hats(), "hat");
    });
    Optional(look, "bag", at, read.bag, [](const json& value, const At& where) {
        return AttireName(value, where, Attire::Bags(), "bag");
    });
    return read;
}

CharacterEntry Character(const json& character, size_t index, const At& mission, const At& at) {
    Expect(character.is_object(), mission, "characters[" + std::to_string(index) + "] is not an object");
    CharacterEntry read;
    // The numbered name is set first and replaced if the file gives one. It must be settled before
    // the role and the route are read, because their refusals name the character. The first in the
    // list is "Character1".
    read.name = Numbered("Character", index + 1);
    Optional(character, "name", at, read.name, Text);
    if (const json* role = Field(character, "role")) {
        const std::optional<MissionRole> named = Named(*role, kRoles);
        Expect(named.has_value(), mission, "character " + read.name + " has an unknown role");
        read.role = *named;
    }
    Optional(character, "at", at, read.at, Place);
    Optional(character, "yaw", at, read.yaw, Number);
    Optional(character, "hp", at, read.hp, Whole);
    Optional(character, "outfit", at, read.outfit, Outfit);
    Optional(character, "wander", at, read.wander, Flag);
    Optional(character, "hidden", at, read.hidden, Flag);
    Optional(character, "mark", at, read.vest, Vest);
    Optional(character, "look", at, read.look, Look);
    Optional(character, "ride", at, read.ride, Text);
    Optional(character, "pose", at, read.pose, Text);
    Optional(character, "bind", at, read.bind, Text);
    Optional(character, "shoots", at, read.shoots, Text);
    Optional(character, "shotDamage", at, read.shotDamage, Number);
    // Left empty when the key is missing, which is how the rest of the code tells that a character
    // has no route.
    if (const json* route = Field(character, "route")) {
        read.route = Route(*route, read.name, mission, at / "route");
    }
    return read;
}

VehicleEntry Vehicle(const json& vehicle, size_t index, const At& mission, const At& at) {
    Expect(vehicle.is_object(), mission, "vehicles[" + std::to_string(index) + "] is not an object");
    VehicleEntry read;
    // As with characters, the name is settled before the kind and the route, whose refusals use
    // it.
    read.name = Numbered("Vehicle", index + 1);
    Optional(vehicle, "name", at, read.name, Text);
    if (const json* kind = Field(vehicle, "kind")) {
        const std::optional<MissionVehicleKind> named = Named(*kind, kVehicleKinds);
        Expect(named.has_value(), mission, "vehicle " + read.name + " is of an unknown kind");
        read.kind = *named;
    }
    Optional(vehicle, "at", at, read.at, Place);
    Optional(vehicle, "yaw", at, read.yaw, Number);
    Optional(vehicle, "color", at, read.color, Vector3);
    Optional(vehicle, "wheelSpeed", at, read.wheelSpeed, Number);
    Optional(vehicle, "bind", at, read.bind, Text);
    Optional(vehicle, "tyres", at, read.tyres, Text);
    if (const json* route = Field(vehicle, "route")) {
        read.route = Route(*route, read.name, mission, at / "route");
    }
    return read;
}

PoliceBarEntry PoliceBar(const json& bar, size_t index, const At& mission, const At& at) {
    Expect(bar.is_object(), mission, "policeBars[" + std::to_string(index) + "] is not an object");
    PoliceBarEntry read;
    read.name = Numbered("Bar", index + 1);
    Optional(bar, "name", at, read.name, Text);
    Optional(bar, "label", at, read.label, Text);
    Optional(bar, "bind", at, read.bind, Text);
    return read;
}

ZoneEntry Zone(const json& zone, const At& at) {
    Expect(zone.is_object(), at, "expected an object {\"center\", \"size\"}");
    ZoneEntry read;
    Optional(zone, "center", at, read.center, Place);
    Optional(zone, "size", at, read.size, Extent);
    return read;
}

template <class Entry, class Read>
std::vector<Entry> Items(const json& mission, const char* key, const At& where, Read read) {
    std::vector<Entry> items;
    // The element reader receives the element, its index, the At of the mission and the At of the
    // element: the first At suits messages that name the character or vehicle, the second gives an
    // exact path. Zone and Prop take fewer arguments, so their lists have loops of their own.
    const json& list = ListOf(mission, key, where);
    for (size_t i = 0; i < list.size(); ++i) {
        items.push_back(read(list[i], i, where, (where / key)[i]));
    }
    return items;
}

// ---- the place ----

constexpr NameTable<bool, 2> kShapes{{{false, "box"}, {true, "cylinder"}}};

PropEntry Prop(const json& prop, size_t index, const At& at) {
    Expect(prop.is_object(), at, "expected an object");
    PropEntry read;
    // Counted from 0, so the first unnamed block is "Prop0", while characters, vehicles and bars
    // count from 1.
    read.name = Numbered("Prop", index);
    Optional(prop, "name", at, read.name, Text);
    Optional(prop, "at", at, read.at, Place);
    Optional(prop, "size", at, read.size, Extent);
    Optional(prop, "color", at, read.color, Vector3);
    Optional(prop, "yaw", at, read.yaw, Number);
    // The shape name is turned straight into the flag: "cylinder" gives true and "box" gives
    // false.
    Optional(prop, "shape", at, read.cylinder,
             [](const json& v, const At& a) { return Choice(v, kShapes, a); });
    Optional(prop, "solid", at, read.solid, Flag);
    Optional(prop, "windows", at, read.windows, Flag);
    return read;
}

EnvironmentEntry Environment(const json& environment, const At& at) {
    Expect(environment.is_object(), at, "expected an object");
    EnvironmentEntry read;
    Optional(environment, "sky", at, read.sky, Text);
    Optional(environment, "ambience", at, read.ambience, Text);
    Optional(environment, "wind", at, read.wind, Vector3);
    Optional(environment, "ground", at, read.ground, Vector3);
    Optional(environment, "skyline", at, read.skyline, Flag);
    const json& props = ListOf(environment, "props", at);
    for (size_t i = 0; i < props.size(); ++i) {
        read.props.push_back(Prop(props[i], i, (at / "props")[i]));
    }
    return read;
}

// Each field is optional; a name the place builders do not know is refused rather than drawn as
// a bare plain. An empty object leaves the place undressed.
std::optional<SceneryEntry> Scenery(const json& scenery, const At& at) {
    Expect(scenery.is_object(), at, "expected an object {\"kit\", \"foreground\", \"skyline\"}");
    if (scenery.empty()) {
        return std::nullopt;
    }
    // One key is enough to make an entry, and the others keep their defaults: {"kit": "bank"}
    // comes with the parapet and the city skyline.
    SceneryEntry read;
    Optional(scenery, "kit", at, read.kit,
             [](const json& v, const At& a) { return Choice(v, kSceneryKitNames, a); });
    Optional(scenery, "foreground", at, read.foreground,
             [](const json& v, const At& a) { return Choice(v, kSceneryForegroundNames, a); });
    Optional(scenery, "skyline", at, read.skyline,
             [](const json& v, const At& a) { return Choice(v, kScenerySkylineNames, a); });
    return read;
}

std::vector<RuleSetting> RuleSettings(const json& settings, const At& at) {
    Expect(settings.is_object(), at, "expected an object");
    std::vector<RuleSetting> read;
    for (const auto& [field, value] : settings.items()) {
        RuleSetting setting;
        setting.field = field;
        // isFlag tells a user of the setting which of the two values counts; the other keeps its
        // default. A value of 3 gives number 3 with isFlag false, and true gives flag true with
        // number 0.
        setting.isFlag = value.is_boolean();
        if (setting.isFlag) {
            setting.flag = value.get<bool>();
        } else {
            // This test comes before Number so that the message can offer true/false too; Number
            // then still refuses a value too large for a float.
            Expect(value.is_number(), at / field.c_str(), "expected a number or true/false");
            setting.number = Number(value, at / field.c_str());
        }
        read.push_back(std::move(setting));
    }
    return read;
}

// ---- the descriptor ----

void ReadTimeLimit(const json& limit, MissionEntry& entry, const At& at) {
    Expect(limit.is_object(), at, "expected an object {\"use\", \"minutes\", \"seconds\"}");
    Optional(limit, "use", at, entry.useTime, Flag);
    // Missing parts keep the entry's defaults of 0 minutes and 59 seconds, so {"minutes": 2} means
    // 2:59 and an empty object means 0:59.
    if (const json* minutes = Field(limit, "minutes")) {
        entry.minutes = Number(*minutes, at / "minutes");
        // Minutes are held in a float, so the comparison with floor is what refuses 1.5. Seconds
        // have no such test, and 30.5 passes.
        Expect(entry.minutes >= 0.0f && entry.minutes == std::floor(entry.minutes), at / "minutes",
               "expected a whole number of minutes, 0 or more");
    }
    if (const json* seconds = Field(limit, "seconds")) {
        entry.seconds = Number(*seconds, at / "seconds");
        Expect(entry.seconds >= 0.0f && entry.seconds < 60.0f, at / "seconds",
               "expected seconds from 0 to below 60");
    }
    // Comes last because it needs all three values in their final state. Zero minutes and zero
    // seconds pass only when "use" is false.
    Expect(!entry.useTime || entry.minutes != 0.0f || entry.seconds != 0.0f, at,
           "a mission with a time limit needs some time");
}

void ReadPost(const json& post, MissionEntry& entry, const At& at) {
    Expect(post.is_object(), at, "expected an object {\"position\", \"yaw\", \"pitch\"}");
    const json* position = Field(post, "position");
    // The struct would default to the origin, but the file has to state where the player stands;
    // only the two angles may be left out.
    Expect(position != nullptr, at / "position", "missing");
    entry.player.position = Place(*position, at / "position");
    Optional(post, "yaw", at, entry.player.yaw, Number);
    Optional(post, "pitch", at, entry.player.pitch, Number);
}

const json& Required(const json& object, const char* key, const At& at) {
    const json* value = Field(object, key);
    Expect(value != nullptr, at / key, "missing");
    return *value;
}

void ReadDescriptor(const json& mission, MissionEntry& entry, const At& at) {
    // The number may be left out, but when given it must equal the one Read derived from the index
    // before calling this. A mission moved within the list keeps its old number and is refused
    // until that is changed.
    if (const json* number = Field(mission, "number")) {
        Expect(number->is_number_integer() && number->get<long long>() == entry.number, at / "number",
               "expected " + std::to_string(entry.number) + ", its place in the list");
    }
    Optional(mission, "place", at, entry.place, Text);
    const json* rules = Field(mission, "rules");
    Expect(rules && rules->is_string(), at / "rules", "expected the name of a rule script");
    entry.rules = rules->get<std::string>();
    // The name is settled here, so by the time MissionCheck asks MissionScripts for the fields of
    // entry.rules it is one of the listed scripts.
    const auto& known = MissionCatalog::RuleScripts();
    Expect(std::find(known.begin(), known.end(), entry.rules) != known.end(), at / "rules",
           "unknown rule script \"" + entry.rules + "\"");
    ReadTimeLimit(Required(mission, "timeLimit", at), entry, at / "timeLimit");
    const json* cash = Field(mission, "cash");
    // Cash is required, and the type is tested before the value is fetched. The cap fits in an
    // int, so the get<int>() below loses nothing.
    Expect(cash && cash->is_number_integer() && cash->get<long long>() >= 0 &&
               cash->get<long long>() <= 1'000'000,
           at / "cash", "expected whole cash from 0 to 1000000");
    entry.cash = cash->get<int>();
    ReadPost(Required(mission, "player", at), entry, at / "player");
}

}  // namespace

MissionEntry MissionReader::Read(const json& mission, size_t index, std::string_view source) {
    const At at{source,
                "missions[" + std::to_string(index) + "] (mission " + std::to_string(index + 1) + ")"};
    Expect(mission.is_object(), at, "expected an object");
    MissionEntry entry;
    // Must be set before ReadDescriptor, which compares the file's own number with it.
    entry.number = static_cast<int>(index) + 1;
    ReadDescriptor(mission, entry, at);
    Optional(mission, "environment", at, entry.environment, Environment);
    Optional(mission, "scenery", at, entry.scenery, Scenery);
    Optional(mission, "ruleSettings", at, entry.ruleSettings, RuleSettings);
    // Names in these lists are matched against each other only later, by MissionCheck, so the
    // lists do not depend on one another here. Their order decides only which fault is reported
    // first.
    entry.policeBars = Items<PoliceBarEntry>(mission, "policeBars", at, PoliceBar);
    entry.vehicles = Items<VehicleEntry>(mission, "vehicles", at, Vehicle);
    entry.characters = Items<CharacterEntry>(mission, "characters", at, Character);
    const json& zones = ListOf(mission, "zones", at);
    for (size_t i = 0; i < zones.size(); ++i) {
        entry.zones.push_back(Zone(zones[i], (at / "zones")[i]));
    }
    return entry;
}
