/*
 * Turns one mission's data entry into scene objects under its mission node. Build lays down the
 * environment, then the rule script, then the police bars, vehicles and characters, with one
 * MissionBuild carrying what the steps share. The order matters: a step finds the work of earlier
 * ones by name, so a character can ride a vehicle or fire at an officer's bar only once these
 * exist. Data fields such as "bind" hand the finished objects to the script, and a field the
 * script doesn't know is logged while the build goes on. Route events outlive the build and look
 * up their targets when they fire.
 */
#include "content/gameplay/MissionBuilder.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/DamageManager.h"
#include "combat/EnemyShoot.h"
#include "content/characters/CharacterFactory.h"
#include "content/characters/Humanoid.h"
#include "content/environments/MissionEnvironment.h"
#include "content/gameplay/PoliceBarsPanel.h"
#include "content/gameplay/RouteGait.h"
#include "content/gameplay/WheelsOnTheMove.h"
#include "content/places/PlaceDressing.h"
#include "content/sounds/SoundBank.h"
#include "content/vehicles/VehicleFactory.h"
#include "mission/EnemyTally.h"
#include "missions/LevelEleven.h"
#include "missions/LevelFifteen.h"
#include "missions/LevelFour.h"
#include "missions/LevelFourteen.h"
#include "missions/LevelNine.h"
#include "missions/LevelOne.h"
#include "missions/LevelSeven.h"
#include "missions/LevelSix.h"
#include "missions/LevelSixA.h"
#include "missions/LevelTen.h"
#include "missions/LevelTwelve.h"
#include "missions/LevelTwo.h"
#include "missions/MissionCatalog.h"
#include "missions/MissionScript.h"
#include "missions/MissionScripts.h"
#include "missions/OpenFire.h"
#include "missions/StartleOnFire.h"
#include "missions/TyreRotation.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/pathmover/PathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHelpers.h"

namespace content {
namespace {

using engine::Node;
using engine::Ref;
using nlohmann::json;

// Anything but an array of at least three entries gives the fallback, so callers pass a null json
// for a missing key. Entries past the third are ignored, which lets a route point carry its wait
// time as a fourth number.
glm::vec3 Vec3(const json& value, glm::vec3 fallback = glm::vec3(0.0f)) {
    if (!value.is_array() || value.size() < 3) {
        return fallback;
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// What the steps of one build share (cleared when: the mission is built).
struct MissionBuild {
    // Both members are references, so this object must not outlive the Build call that creates it.
    // The script and fail members stay empty until Build sets them.
    MissionBuild(Node& mission, const MissionEntry& entry) : mission(mission), entry(entry) {}
    Node& mission;
    const MissionEntry& entry;
    MissionScript* script = nullptr;
    std::function<void()> fail;
    // Outlives the build: waypoint events look routes up by name when they fire.
    std::shared_ptr<std::map<std::string, Ref<engine::PathMover>>> routes =
        std::make_shared<std::map<std::string, Ref<engine::PathMover>>>();
    // Keyed by the vehicle's name in the data, for characters that name it in "ride". A later
    // vehicle with the same name replaces the earlier one here.
    std::map<std::string, Ref<Node>> vehicles;
    // Keyed by bar name, for the gunmen whose "shoots" names the officer they fire at.
    std::map<std::string, Ref<engine::Slider>> bars;
};

// The script's public failure operation, for routes whose waypoints end the mission.
std::function<void()> FailureOf(MissionScript* script) {
    // The class is deduced from the method pointer, so one lambda serves scripts that share no
    // common failure method. A script of another class fails the cast and gives an empty function.
    // The callback holds a Ref and checks it on each call, so it does nothing once the script is
    // gone.
    auto bind = [script]<class S>(void (S::*operation)()) -> std::function<void()> {
        if (auto* s = dynamic_cast<S*>(script)) {
            Ref<S> held(*s);
            return [held, operation] {
                if (S* live = held.get()) {
                    (live->*operation)();
                }
            };
        }
        return nullptr;
    };
    // The candidates are tried in this order and the first one that matches the script wins. A new
    // script class whose routes use the "fail" action has to be added to this list.
    for (auto fail : {bind(&LevelOne::LevelFail), bind(&LevelTwo::LevelFail), bind(&LevelFour::LevelFail),
                      bind(&LevelSix::LevelFail), bind(&LevelSeven::LevelFail), bind(&LevelNine::LevelFail),
                      bind(&LevelTen::LevelFail), bind(&LevelFifteen::LevelFail),
                      bind(&LevelSixA::LevelFailed), bind(&LevelEleven::LevelFailed),
                      bind(&LevelTwelve::LevelFailed), bind(&LevelFourteen::LevelFailed)}) {
        if (fail) {
            return fail;
        }
    }
    // With no match, "fail" actions in the data yield an empty function, which AddRoute leaves
    // out.
    return nullptr;
}

// A failed binding is only reported. The build carries on, so one wrong field name doesn't cost
// the mission its other objects.
void BindOrWarn(bool bound, const std::string& field, const MissionEntry& entry) {
    if (!bound) {
        engine::Log::Error("Mission " + std::to_string(entry.number) + ": " + entry.rules +
                           " has no field \"" + field + "\"");
    }
}

// ---- routes ----

engine::PathMover::LoopMode LoopOf(const std::string& loop) {
    if (loop == "loop") {
        return engine::PathMover::LoopMode::Loop;
    }
    // An unknown word counts as "once".
    return loop == "pingpong" ? engine::PathMover::LoopMode::PingPong : engine::PathMover::LoopMode::Once;
}

// Turns an action word from the data into a callback. "fail" and "board" stand alone, while the
// others have the form verb:target, so "start:Van" splits into "start" and "Van". A verb other
// than "start" or "stop" gives a callback that does nothing.
std::function<void()> EventAction(MissionBuild& build, Node& walker, const std::string& action) {
    if (action == "fail") {
        // This copies the function as it is now, so build.fail must be set before any route is
        // added.
        return build.fail;
    }
    if (action == "board") {
        // Boarding just deactivates the walker, which stays in the scene. The Ref covers the case
        // where the node is gone by the time the event fires.
        Ref<Node> who(walker);
        return [who] {
            if (Node* n = who.get()) {
                n->SetActive(false);
            }
        };
    }
    const auto colon = action.find(':');
    const std::string verb = action.substr(0, colon);
    // Holding the shared pointer keeps the route map alive after MissionBuild is gone.
    const std::string target = colon == std::string::npos ? "" : action.substr(colon + 1);
    // Routes are looked up when the event fires, so one may name a route built after it.
    return [routes = build.routes, verb, target] {
        const auto found = routes->find(target);
        engine::PathMover* other = found == routes->end() ? nullptr : found->second.get();
        if (!other) {
            return;
        }
        // A second walker reaching the car must not send it back to the start of its route.
        if (verb == "start" && !other->isMoving()) {
            other->StartMove();
        } else if (verb == "stop") {
            other->Stop();
        }
    };
}

// Gives a vehicle or character its mover and files it in the shared map under the node's name.
// Events elsewhere use that name as their target, so two routed nodes with the same name would
// leave only the later one reachable.
engine::PathMover& AddRoute(MissionBuild& build, Node& walker, const json& route) {
    auto& mover = walker.AddComponent<engine::PathMover>(route.value("speed", 1.4f));
    for (const json& point : route.value("points", json::array())) {
        engine::Waypoint waypoint;
        waypoint.position = Vec3(point);
        // A point [2, 0, 5, 1.5] means position (2, 0, 5) with a wait of 1.5, while one with three
        // numbers has no wait.
        waypoint.wait = point.size() > 3 ? point[3].get<float>() : 0.0f;
        mover.waypoints.push_back(waypoint);
    }
    mover.loop = LoopOf(route.value("loop", "once"));
    mover.curve =
        route.value("smooth", false) ? engine::PathMover::Curve::Smooth : engine::PathMover::Curve::Straight;
    const std::string start = route.value("start", "now");
    // Only "now" moves by itself. "fire" hands the mover to StartleOnFire below, and any other
    // word leaves it standing until something else starts it, such as another route's "start:"
    // event.
    mover.moveOnStart = start == "now";
    if (start == "fire") {
        auto& startle = walker.AddComponent<StartleOnFire>();
        startle.mover = mover;
        // Without "fireSpeed" the walker keeps the speed of its route.
        startle.speed = route.value("fireSpeed", mover.speed());
    }
    for (const json& event : route.value("events", json::array())) {
        const int at = event.value("at", 0);
        for (const json& action : event.value("do", json::array())) {
            // One waypoint can carry several actions, each registered separately in data order.
            // Empty functions are skipped here so that the mover is never given one to call.
            if (auto call = EventAction(build, walker, action.get<std::string>())) {
                mover.OnWaypoint(at, std::move(call));
            }
        }
    }
    (*build.routes)[walker.name()] = mover;
    if (route.contains("bind")) {
        const std::string field = route["bind"].get<std::string>();
        BindOrWarn(build.script->Bind(field, Ref<engine::PathMover>(mover)), field, build.entry);
    }
    return mover;
}

// ---- vehicles ----

VehicleKind KindOf(const std::string& kind) {
    if (kind == "van") {
        return VehicleKind::Van;
    }
    if (kind == "bus") {
        return VehicleKind::Bus;
    }
    // An unknown kind becomes a car.
    return kind == "helicopter" ? VehicleKind::Helicopter : VehicleKind::Car;
}

void AddVehicle(MissionBuild& build, Node& parent, const json& data) {
    VehicleSpec sheet;
    sheet.name = data.value("name", "Vehicle");
    sheet.kind = KindOf(data.value("kind", "car"));
    sheet.position = Vec3(data.value("at", json()));
    sheet.yawDegrees = data.value("yaw", 0.0f);
    sheet.color = glm::vec4(Vec3(data.value("color", json()), {0.7f, 0.1f, 0.1f}), 1.0f);
    sheet.wheelSpeed = data.value("wheelSpeed", 0.0f);
    // A route comes from AddRoute below instead, and only when the data has one.
    sheet.withPathMover = false;
    Vehicle vehicle = VehicleFactory::Make(parent, sheet);
    build.vehicles[sheet.name] = *vehicle.root;
    if (data.contains("route")) {
        engine::PathMover& mover = AddRoute(build, *vehicle.root, data["route"]);
        // "wheelSpeed" is read twice with different defaults: without it the sheet gets 0, while
        // the wheels of a vehicle with a route get 12. Helicopters are left out.
        if (sheet.kind != VehicleKind::Helicopter) {
            auto& wheels = vehicle.root->AddComponent<WheelsOnTheMove>();
            wheels.wheels = vehicle.wheels;
            wheels.turning = data.value("wheelSpeed", 12.0f);
        }
        // This key belongs to the vehicle and counts only when there is a route. The route may
        // have its own "bind", handled in AddRoute, so the same mover can fill two script fields.
        if (data.contains("bind")) {
            const std::string field = data["bind"].get<std::string>();
            BindOrWarn(build.script->Bind(field, Ref<engine::PathMover>(mover)), field, build.entry);
        }
    }
    // Hands over the whole set of wheels, with or without a route.
    if (data.contains("tyres")) {
        const std::string field = data["tyres"].get<std::string>();
        BindOrWarn(build.script->Bind(field, vehicle.wheels), field, build.entry);
    }
}

// ---- police bars ----

void AddPoliceBars(MissionBuild& build) {
    const json& bars = build.entry.policeBars;
    if (bars.empty()) {
        return;
    }
    engine::Canvas& hud = engine::ui::MakeCanvas(*build.mission.scene(), "PoliceBars", 1);
    Node& panel = engine::ui::MakeNode(hud.node(), "Panel");
    hud.node().AddComponent<PoliceBarsPanel>().bars = panel;
    for (size_t i = 0; i < bars.size(); ++i) {
        const json& bar = bars[i];
        // Unnamed bars are numbered from one: "Bar1", "Bar2" and so on.
        const std::string name = bar.value("name", "Bar" + std::to_string(i + 1));
        // Down the right side, between the scope and the zoom slider, under the kill count.
        const float y = 130.0f + 58.0f * static_cast<float>(i);
        // Rows are 50 high and 58 apart, so y runs 130, 188, 246 and leaves a gap of 8 between
        // neighbours.
        Node& row = engine::ui::MakeNode(panel, name, engine::RectSpec::At({1, 0}, {-124, y}, {150, 50}));
        engine::ui::MakeLabel(row, "Label", bar.value("label", "Officer"),
                              engine::RectSpec::Stretch({0, 0}, {1, 0.45f}), 20.0f, engine::TextAlign::Left)
            .outline = true;
        engine::Slider& slider = engine::ui::MakeSlider(
            row, "Health", engine::RectSpec::Stretch({0, 0.5f}, {1, 1}), 0.0f, 1.0f, 1.0f);
        // The slider only displays health, so the player must not be able to drag it.
        slider.SetInteractable(false);
        build.bars[name] = slider;
        if (bar.contains("bind")) {
            const std::string field = bar["bind"].get<std::string>();
            BindOrWarn(build.script->Bind(field, Ref<engine::Slider>(slider)), field, build.entry);
        }
    }
}

// ---- characters ----

CharacterRole RoleOf(const std::string& role) {
    if (role == "target") {
        return CharacterRole::Target;
    }
    if (role == "hostage") {
        return CharacterRole::Hostage;
    }
    if (role == "police") {
        return CharacterRole::Police;
    }
    // An unknown role becomes a civilian.
    return role == "gunman" ? CharacterRole::Gunman : CharacterRole::Civilian;
}

const char* DefaultPose(CharacterRole role) {
    switch (role) {
        case CharacterRole::Hostage:
            return "HandsUp";
        case CharacterRole::Gunman:
            return "Shoot";
        // Targets, police and civilians stand idle unless the data names a pose.
        default:
            return "Idle";
    }
}

engine::Template MuzzleFlash() {
    // The lambda makes its own sphere mesh each time the template is built.
    return engine::Template{
        "MuzzleFlash", [](Node& flash) {
            engine::Mesh mesh = engine::Mesh::Sphere(0.12f, 8, 6, {1.0f, 0.8f, 0.35f, 1.0f});
            flash.AddComponent<engine::MeshRenderer>(
                std::make_shared<engine::Mesh>(std::move(mesh)),
                engine::MakeMaterial("MuzzleFlash", {1.0f, 0.85f, 0.4f, 1.0f}));
        }};
}

// A gunman firing on an officer: each shot takes a bite of the officer's health bar.
void ArmGunman(MissionBuild& build, Node& gunman, const json& data) {
    // Without the EnemyShoot component, the "shoots" key or a bar of that name, the character
    // stays as the factory made it.
    auto* shoot = gunman.GetComponent<EnemyShoot>();
    if (!shoot || !data.contains("shoots")) {
        return;
    }
    const auto bar = build.bars.find(data["shoots"].get<std::string>());
    if (bar == build.bars.end()) {
        return;
    }
    // He opens fire when play begins (OpenFire), not while the briefing is read.
    shoot->isPolice = false;
    shoot->opponent = bar->second;
    // The default of 0.05 is a twentieth of the bar's range from 0 to 1.
    shoot->damageToPolice = data.value("shotDamage", 0.05f);
    shoot->ShootFX = MuzzleFlash();
    shoot->SoundShoot = SoundBank::Get().ShotIn(
        SoundBank::AmbienceOf(build.entry.environment.value("ambience", std::string()), build.entry.place));
    auto& audio = gunman.AddComponent<engine::AudioSource>();
    audio.volume = 0.35f;
    shoot->Audio = audio;
    gunman.AddComponent<OpenFire>().gunman = *shoot;
}

void Pose(Node& character, CharacterRole role, const json& data) {
    auto* animation = character.GetComponent<engine::Animation>();
    if (!animation) {
        return;
    }
    const std::string pose = data.value("pose", std::string(DefaultPose(role)));
    animation->Play(pose);
    // The surrender or relief the rules set off when the standoff ends.
    auto& animator = character.AddComponent<engine::Animator>();
    // The Animator's default clip matches the pose already playing, so enabling it doesn't by
    // itself ask for a different one.
    animator.defaultClip = pose;
    // Hostages get their own closing clip, and all other roles raise their hands.
    animator.AddState("finished", true, role == CharacterRole::Hostage ? "Finished" : "HandsUp");
    // It starts disabled, so the Animation component keeps the pose until the Animator is switched
    // on.
    animator.SetEnabled(false);
}

void AddCharacter(MissionBuild& build, Node& crowd, const json& data, size_t index) {
    CharacterSpec sheet;
    sheet.name = data.value("name", "Character" + std::to_string(index + 1));
    sheet.role = RoleOf(data.value("role", "civilian"));
    sheet.position = Vec3(data.value("at", json()));
    sheet.yawDegrees = data.value("yaw", 0.0f);
    sheet.hp = data.value("hp", 100);
    sheet.wander = data.value("wander", false);
    // Any string, or no key at all, means a random outfit. A whole number picks one look for all
    // three parts, so 2 gives {2, 2, 2}.
    const json outfit = data.value("outfit", json("random"));
    sheet.randomOutfit = outfit.is_string();
    if (outfit.is_number_integer()) {
        const int look = outfit.get<int>();
        sheet.look = CharacterLook{look, look, look};
    }
    Node* parent = &crowd;
    if (data.contains("ride")) {
        // A rider becomes a child of the vehicle and so moves along with it. If the name is
        // unknown, the character stays in the crowd.
        const auto found = build.vehicles.find(data["ride"].get<std::string>());
        if (found != build.vehicles.end() && found->second) {
            parent = found->second.get();
        }
    }
    Node& character = CharacterFactory::Make(*parent, sheet);
    // For a rider, "at" and "yaw" are relative to the vehicle. With an unturned, unscaled vehicle
    // at (10, 0, 5), an "at" of [0, 1, 0] puts the rider at (10, 1, 5).
    if (parent != &crowd) {
        character.SetLocalPosition(sheet.position);
        character.SetLocalEulerAngles({0.0f, sheet.yawDegrees, 0.0f});
    }
    if (data.value("mark", std::string()) == "vest") {
        Humanoid::AddMarkVest(character);
    }
    Pose(character, sheet.role, data);
    ArmGunman(build, character, data);
    if (data.contains("route")) {
        engine::PathMover& mover = AddRoute(build, character, data["route"]);
        auto& gait = character.AddComponent<RouteGait>();
        gait.mover = mover;
        gait.animation = Ref<engine::Animation>(character.GetComponent<engine::Animation>());
    }
    auto* damage = character.GetComponent<DamageManager>();
    // Targets and gunmen both count as enemies, including those hidden below. This relies on
    // EnemyTally already being on the mission node and on the character having a DamageManager.
    if (sheet.role == CharacterRole::Target || sheet.role == CharacterRole::Gunman) {
        build.mission.GetComponent<EnemyTally>()->enemies.push_back(*damage);
    }
    if (data.contains("bind")) {
        const std::string field = data["bind"].get<std::string>();
        BindOrWarn(build.script->Bind(field, Ref<DamageManager>(*damage)), field, build.entry);
    }
    // Hiding comes last, after the components and bindings are in place, so whatever reveals the
    // character later finds it complete.
    if (data.value("hidden", false)) {
        character.SetActive(false);
    }
}

// ---- the mission object's own trigger, and the script's settings ----

void AddZone(MissionBuild& build) {
    if (build.entry.zones.empty()) {
        return;
    }
    // Only the first zone is read. Its default size is 4 by 3 by 4, centred on the mission object.
    const json& zone = build.entry.zones[0];
    auto& trigger =
        build.mission.AddComponent<engine::BoxCollider>(Vec3(zone.value("size", json()), {4, 3, 4}));
    trigger.SetCenter(Vec3(zone.value("center", json())));
    trigger.SetTrigger(true);
}

void ApplySettings(MissionBuild& build) {
    for (const auto& [field, value] : build.entry.ruleSettings.items()) {
        // The JSON type picks the setter: true or false goes to SetFlag, anything else must be a
        // number, since get<float> throws on other types.
        const bool set = value.is_boolean() ? build.script->SetFlag(field, value.get<bool>())
                                            : build.script->SetNumber(field, value.get<float>());
        BindOrWarn(set, field, build.entry);
    }
}

}  // namespace

void MissionBuilder::Build(Node& mission, const MissionEntry& entry) {
    // A dressed place brings its own skyline, one that fits the place and the hour.
    json environment = entry.environment;
    // The change is made on a copy, so the mission's entry keeps its own setting.
    if (!entry.scenery.empty()) {
        environment["skyline"] = false;
    }
    MissionEnvironment::Build(mission, environment);
    PlaceDressing::Build(mission, entry);
    // The trigger first: a script may fit itself to its mission object's collider.
    MissionBuild build(mission, entry);
    AddZone(build);
    // Everything below uses the script without checking it again, so an unknown rule name ends the
    // build here, with only the surroundings and the trigger in place.
    build.script = MissionScripts::AddTo(mission, entry.rules);
    if (!build.script) {
        engine::Log::Error("Mission " + std::to_string(entry.number) + ": unknown rule script " +
                           entry.rules);
        return;
    }
    build.fail = FailureOf(build.script);
    ApplySettings(build);
    AddPoliceBars(build);
    Node& traffic = mission.CreateChild("Vehicles");
    for (const json& vehicle : entry.vehicles) {
        AddVehicle(build, traffic, vehicle);
    }
    // The tally must be there before the characters, because AddCharacter fetches it to register
    // each enemy.
    mission.AddComponent<EnemyTally>();
    Node& crowd = mission.CreateChild("Characters");
    for (size_t i = 0; i < entry.characters.size(); ++i) {
        AddCharacter(build, crowd, entry.characters[i], i);
    }
    // This check comes after all the bindings, as a field counts as missing until the object meant
    // for it has been built.
    for (const std::string& missing : build.script->MissingReferences()) {
        engine::Log::Error("Mission " + std::to_string(entry.number) + ": " + entry.rules + "." + missing +
                           " is not set");
    }
}

}  // namespace content
