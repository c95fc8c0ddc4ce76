#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "missions/Attire.h"

// One mission as data/missions.json authors it, read and checked once by MissionCatalog. Every
// default a builder relies on is filled in here, so the builders, the place dressing and the checks
// read the same values and none of them looks at the file again.

// How far from the origin anything of a mission may stand, on any axis: the ground is twice this
// wide, and no shot, route or lane reaches past it.
inline constexpr float kWorldHalfExtent = 700.0f;

// Where the player stands in a mission, and which way the view first looks.
struct MissionPost {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;    // degrees about +Y; 0 looks along -Z
    float pitch = 0.0f;  // degrees; positive looks up
};

// What stands around the targets, what the post looks out over, and the far horizon.
enum class SceneryKit {
    Street,
    Rooftops,
    Market,
    Cafe,
    Hotel,
    Bank,
    CarPark,
    BusStation,
    Harbour,
    Avenue,
    Embassy,
    RooftopBar,
    Warehouse,
    Bridge,
    Site,
    Stadium,
    Siege,
    Helipad,
    Depot
};
enum class SceneryForeground { Parapet, Window, Ledge, Balcony };
enum class ScenerySkyline { City, Town, Harbour, Industrial, Hills };

// The names the file uses for each value; the only list of them.
template <class Value, size_t N>
using NameTable = std::array<std::pair<Value, std::string_view>, N>;

inline constexpr NameTable<SceneryKit, 19> kSceneryKitNames{{{SceneryKit::Street, "street"},
                                                             {SceneryKit::Rooftops, "rooftops"},
                                                             {SceneryKit::Market, "market"},
                                                             {SceneryKit::Cafe, "cafe"},
                                                             {SceneryKit::Hotel, "hotel"},
                                                             {SceneryKit::Bank, "bank"},
                                                             {SceneryKit::CarPark, "carpark"},
                                                             {SceneryKit::BusStation, "busstation"},
                                                             {SceneryKit::Harbour, "harbour"},
                                                             {SceneryKit::Avenue, "avenue"},
                                                             {SceneryKit::Embassy, "embassy"},
                                                             {SceneryKit::RooftopBar, "rooftopbar"},
                                                             {SceneryKit::Warehouse, "warehouse"},
                                                             {SceneryKit::Bridge, "bridge"},
                                                             {SceneryKit::Site, "site"},
                                                             {SceneryKit::Stadium, "stadium"},
                                                             {SceneryKit::Siege, "siege"},
                                                             {SceneryKit::Helipad, "helipad"},
                                                             {SceneryKit::Depot, "depot"}}};
inline constexpr NameTable<SceneryForeground, 4> kSceneryForegroundNames{
    {{SceneryForeground::Parapet, "parapet"},
     {SceneryForeground::Window, "window"},
     {SceneryForeground::Ledge, "ledge"},
     {SceneryForeground::Balcony, "balcony"}}};
inline constexpr NameTable<ScenerySkyline, 5> kScenerySkylineNames{
    {{ScenerySkyline::City, "city"},
     {ScenerySkyline::Town, "town"},
     {ScenerySkyline::Harbour, "harbour"},
     {ScenerySkyline::Industrial, "industrial"},
     {ScenerySkyline::Hills, "hills"}}};

struct SceneryEntry {
    SceneryKit kit = SceneryKit::Street;
    SceneryForeground foreground = SceneryForeground::Parapet;
    ScenerySkyline skyline = ScenerySkyline::City;
};

// One authored block: a box (or a cylinder) standing on `at`, its base centre.
struct PropEntry {
    std::string name;  // "Prop" and its index when the file gives none
    glm::vec3 at{0.0f};
    std::optional<glm::vec3> size;  // each reader has its own guess for a block of no size
    glm::vec3 color{0.6f};
    float yaw = 0.0f;
    bool cylinder = false;
    bool solid = true;
    std::optional<bool> windows;  // lit windows; by default on anything taller than a house
};

// The sky and light of the hour, the wind, the ground and the authored blocks.
struct EnvironmentEntry {
    std::string sky = "noon";  // an unknown name lights the place as noon
    std::string ambience;      // the sound bed; empty picks one from the place
    glm::vec3 wind{0.0f};
    glm::vec3 ground{0.42f, 0.42f, 0.4f};
    bool skyline = true;  // the plain hazy skyline, for places with no scenery of their own
    std::vector<PropEntry> props;
};

struct RouteAction {
    enum class Verb { Fail, Board, Start, Stop };
    Verb verb = Verb::Fail;
    std::string route;  // the route a start or stop acts on
};

struct RouteEvent {
    int at = 0;  // the waypoint reached
    std::vector<RouteAction> actions;
};

struct RouteWaypoint {
    glm::vec3 position{0.0f};
    float wait = 0.0f;
};

struct RouteEntry {
    enum class Start { Now, Fire, Script };
    enum class Loop { Once, Loop, PingPong };
    std::vector<RouteWaypoint> points;
    float speed = 1.4f;
    Start start = Start::Now;
    std::optional<float> fireSpeed;  // the pace once startled; the route's own speed otherwise
    Loop loop = Loop::Once;
    bool smooth = false;
    std::optional<std::string> bind;
    std::vector<RouteEvent> events;
};

enum class MissionRole { Target, Hostage, Civilian, Police, Gunman, Bystander };

struct CharacterEntry {
    std::string name;  // "Character" and its number when the file gives none
    MissionRole role = MissionRole::Civilian;
    glm::vec3 at{0.0f};  // on the vehicle, for a rider
    float yaw = 0.0f;
    int hp = 100;
    std::optional<int> outfit;  // none: a random look
    bool wander = false;
    bool hidden = false;
    bool vest = false;
    Attire look;  // clothes of its own over the role's; empty for most
    std::optional<std::string> ride;
    std::optional<std::string> pose;
    std::optional<std::string> bind;
    std::optional<std::string> shoots;  // the police bar a gunman fires on
    float shotDamage = 0.05f;
    std::optional<RouteEntry> route;
};

enum class MissionVehicleKind { Car, Van, Bus, Helicopter };

struct VehicleEntry {
    std::string name;  // "Vehicle" and its number when the file gives none
    MissionVehicleKind kind = MissionVehicleKind::Car;
    glm::vec3 at{0.0f};
    float yaw = 0.0f;
    glm::vec3 color{0.7f, 0.1f, 0.1f};
    std::optional<float> wheelSpeed;  // parked wheels stand still; driven ones turn by default
    std::optional<std::string> bind;
    std::optional<std::string> tyres;
    std::optional<RouteEntry> route;
};

struct ZoneEntry {
    glm::vec3 center{0.0f};
    glm::vec3 size{4.0f, 3.0f, 4.0f};
};

struct PoliceBarEntry {
    // The play screen keeps room for this many, down its right side.
    static constexpr size_t kMost = 4;
    std::string name;  // "Bar" and its number when the file gives none
    std::string label = "Officer";
    std::optional<std::string> bind;
};

// A number or a flag the rule script takes from the mission.
struct RuleSetting {
    std::string field;
    bool isFlag = false;
    bool flag = false;
    float number = 0.0f;
};

struct MissionEntry {
    int number = 0;        // one-based, as the player sees it
    std::string place;     // what the briefing calls the location
    std::string rules;     // the rule script, e.g. "LevelTwo"
    bool useTime = true;   // the descriptor's time limit
    float minutes = 0.0f;  //
    float seconds = 59.0f;
    int cash = 0;  // paid on completion
    MissionPost player;
    EnvironmentEntry environment;
    std::optional<SceneryEntry> scenery;  // none: the place is the authored blocks alone
    std::vector<RuleSetting> ruleSettings;
    std::vector<CharacterEntry> characters;
    std::vector<VehicleEntry> vehicles;
    std::vector<ZoneEntry> zones;
    std::vector<PoliceBarEntry> policeBars;
};
