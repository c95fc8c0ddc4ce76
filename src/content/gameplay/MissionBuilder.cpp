/*
 * Turns one mission entry into live content under its mission node: surroundings, rule script,
 * police health bars, vehicles and characters. A MissionBuild carries what the steps share, and
 * each step leaves behind what later ones look up by name: bars for the gunmen, vehicles for their
 * riders, routes for waypoint events. The order in Build matters for that reason, with the script
 * first because the steps after it bind their objects into its fields. Fields the script does not
 * know, and references still unset at the end, are logged as errors and do not stop the build.
 */
#include "content/gameplay/MissionBuilder.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/DamageManager.h"
#include "combat/EnemyShoot.h"
#include "combat/ProtectedCharacter.h"
#include "content/characters/CharacterFactory.h"
#include "content/characters/Humanoid.h"
#include "content/environments/MissionEnvironment.h"
#include "content/gameplay/PoliceBarsPanel.h"
#include "content/gameplay/RouteGait.h"
#include "content/gameplay/WheelsOnTheMove.h"
#include "content/places/PlaceDressing.h"
#include "content/player/OfficersBars.h"
#include "content/sounds/SoundBank.h"
#include "content/vehicles/VehicleFactory.h"
#include "mission/EnemyTally.h"
#include "missions/MissionCatalog.h"
#include "missions/MissionCheck.h"
#include "missions/MissionScript.h"
#include "missions/MissionScripts.h"
#include "missions/OpenFire.h"
#include "missions/StartWithPlay.h"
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
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHelpers.h"

namespace content {
namespace {

using engine::Node;
using engine::Ref;

// What the steps of one build share (cleared when: the mission is built).
struct MissionBuild {
    MissionBuild(Node& mission, const MissionEntry& entry) : mission(mission), entry(entry) {}
    Node& mission;
    const MissionEntry& entry;
    // Null until Build has added the rule script; Bind and ApplySettings dereference it without a
    // test, so they may run only after that.
    MissionScript* script = nullptr;
    // Copied into each waypoint event that fails the mission, so it has to be set before the first
    // route is built.
    std::function<void()> fail;
    // Outlives the build: waypoint events look routes up by name when they fire.
    std::shared_ptr<std::map<std::string, Ref<engine::PathMover>>> routes =
        std::make_shared<std::map<std::string, Ref<engine::PathMover>>>();
    std::map<std::string, Ref<Node>> vehicles;
    std::map<std::string, Ref<engine::Slider>> bars;
};

// Reports a field name from the mission data that the rule script does not have. The build carries
// on, so one run can log several wrong names.
void BindOrWarn(bool bound, const std::string& field, const MissionEntry& entry) {
    if (!bound) {
        engine::Log::Error("Mission " + std::to_string(entry.number) + ": " + entry.rules +
                           " has no field \"" + field + "\"");
    }
}

// ---- routes ----

engine::PathMover::LoopMode LoopOf(RouteEntry::Loop loop) {
    switch (loop) {
        case RouteEntry::Loop::Loop:
            return engine::PathMover::LoopMode::Loop;
        case RouteEntry::Loop::PingPong:
            return engine::PathMover::LoopMode::PingPong;
        case RouteEntry::Loop::Once:
            // Once shares the return below the switch, which also catches a value outside the
            // enum.
            break;
    }
    return engine::PathMover::LoopMode::Once;
}

// Turns a route action into the call its waypoint makes. The calls outlive the MissionBuild, a
// local of Build, so they capture copies and handles and never the build itself. For a Fail action
// the result can be empty if the script gave no failure call; AddRoute tests for that.
std::function<void()> EventAction(MissionBuild& build, Node& walker, const RouteAction& action) {
    if (action.verb == RouteAction::Verb::Fail) {
        return build.fail;
    }
    if (action.verb == RouteAction::Verb::Board) {
        // Held as a Ref and checked when the event fires, because the walker may be gone by then.
        Ref<Node> who(walker);
        return [who] {
            if (Node* n = who.get()) {
                n->SetActive(false);
            }
        };
    }
    // Routes are looked up when the event fires, so one may name a route built after it.
    return [routes = build.routes, verb = action.verb, target = action.route] {
        const auto found = routes->find(target);
        // A name without a route, or one whose mover no longer exists, makes the event do nothing.
        engine::PathMover* other = found == routes->end() ? nullptr : found->second.get();
        if (!other) {
            return;
        }
        // A second walker reaching the car must not send it back to the start of its route.
        if (verb == RouteAction::Verb::Start && !other->isMoving()) {
            other->StartMove();
        } else if (verb == RouteAction::Verb::Stop) {
            other->Stop();
        }
    };
}

// Hands an object to the script field named in the mission data. An entry that names no field is
// skipped without a message. The target's type is left open because movers, sliders, damage
// managers and a vehicle's wheels all pass through here.
void Bind(MissionBuild& build, const std::optional<std::string>& field, auto target) {
    if (field) {
        BindOrWarn(build.script->Bind(*field, target), *field, build.entry);
    }
}

// Gives a vehicle or character its path and registers the mover under the walker's node name, the
// name that Start and Stop actions use. Two walkers with the same name share one entry, and the
// one built later replaces the earlier.
engine::PathMover& AddRoute(MissionBuild& build, Node& walker, const RouteEntry& route) {
    auto& mover = walker.AddComponent<engine::PathMover>(route.speed);
    for (const RouteWaypoint& point : route.points) {
        engine::Waypoint waypoint;
        waypoint.position = point.position;
        waypoint.wait = point.wait;
        mover.waypoints.push_back(waypoint);
    }
    mover.loop = LoopOf(route.loop);
    mover.curve = route.smooth ? engine::PathMover::Curve::Smooth : engine::PathMover::Curve::Straight;
    // A route whose start is neither Now nor Fire gets no starter here and waits for something
    // else, such as another route's Start event, to set it moving.
    if (route.start == RouteEntry::Start::Now) {
        walker.AddComponent<StartWithPlay>().mover = mover;
    }
    if (route.start == RouteEntry::Start::Fire) {
        auto& startle = walker.AddComponent<StartleOnFire>();
        startle.mover = mover;
        // Without a fire speed of its own the walker keeps its normal pace: a route at speed 2
        // with no fireSpeed is startled at 2, and with fireSpeed 5 at 5.
        startle.speed = route.fireSpeed.value_or(mover.speed());
    }
    for (const RouteEvent& event : route.events) {
        for (const RouteAction& action : event.actions) {
            // An empty call is dropped here, so a waypoint never holds one that cannot be invoked.
            if (auto call = EventAction(build, walker, action)) {
                mover.OnWaypoint(event.at, std::move(call));
            }
        }
    }
    (*build.routes)[walker.name()] = mover;
    Bind(build, route.bind, Ref<engine::PathMover>(mover));
    return mover;
}

// ---- vehicles ----

VehicleKind KindOf(MissionVehicleKind kind) {
    switch (kind) {
        case MissionVehicleKind::Van:
            return VehicleKind::Van;
        case MissionVehicleKind::Bus:
            return VehicleKind::Bus;
        case MissionVehicleKind::Helicopter:
            return VehicleKind::Helicopter;
        case MissionVehicleKind::Car:
            // Car leaves the switch and takes the return below, which is also the fallback for an
            // unknown value.
            break;
    }
    return VehicleKind::Car;
}

// Builds one vehicle and files its root by name, so that characters built later can ride in it.
// Only an entry with a route gets a mover, and the vehicle's own bind refers to that mover,
// whereas tyres binds the wheels whether it drives or stands.
void AddVehicle(MissionBuild& build, Node& parent, const VehicleEntry& data) {
    VehicleSpec sheet;
    sheet.name = data.name;
    sheet.kind = KindOf(data.kind);
    sheet.position = data.at;
    sheet.yawDegrees = data.yaw;
    sheet.color = glm::vec4(data.color, 1.0f);
    sheet.wheelSpeed = data.wheelSpeed.value_or(0.0f);
    // The mover is added by AddRoute below, with the waypoints and events of the mission data.
    sheet.withPathMover = false;
    Vehicle vehicle = VehicleFactory::Make(parent, sheet);
    build.vehicles[sheet.name] = *vehicle.root;
    if (data.route) {
        engine::PathMover& mover = AddRoute(build, *vehicle.root, *data.route);
        if (sheet.kind != VehicleKind::Helicopter) {
            auto& wheels = vehicle.root->AddComponent<WheelsOnTheMove>();
            wheels.wheels = vehicle.wheels;
            // The default differs from the one on the sheet: with no wheelSpeed given, the sheet
            // gets 0 while a routed vehicle's wheels get 12 here. A given value, say 8, goes to
            // both.
            wheels.turning = data.wheelSpeed.value_or(12.0f);
        }
        Bind(build, data.bind, Ref<engine::PathMover>(mover));
    }
    Bind(build, data.tyres, vehicle.wheels);
}

// ---- police bars ----

void AddPoliceBars(MissionBuild& build) {
    const std::vector<PoliceBarEntry>& bars = build.entry.policeBars;
    // A mission without police bars gets no canvas at all.
    if (bars.empty()) {
        return;
    }
    engine::Canvas& hud = engine::ui::MakeCanvas(*build.mission.scene(), "PoliceBars", 1);
    Node& panel = engine::ui::KeepInSafeArea(engine::ui::MakeNode(hud.node(), "Panel"));
    hud.node().AddComponent<PoliceBarsPanel>().bars = panel;
    for (size_t i = 0; i < bars.size(); ++i) {
        const PoliceBarEntry& bar = bars[i];
        const std::string& name = bar.name;
        // The position in the list picks the row, so the order of the bars in the mission data is
        // their order on screen.
        const int index = static_cast<int>(i);
        Node& row = engine::ui::MakeNode(panel, name, OfficersBars::Row(index, false));
        engine::ui::OnShortScreens(row, OfficersBars::Row(index, true));
        engine::Text& label = engine::ui::MakeLabel(row, "Label", bar.label, OfficersBars::Label(false),
                                                    OfficersBars::kFontSize, engine::TextAlign::Left);
        label.outline = true;
        engine::ui::OnShortScreens(label.node(), OfficersBars::Label(true));
        engine::Slider& slider =
            engine::ui::MakeSlider(row, "Health", OfficersBars::Bar(false), 0.0f, 1.0f, 1.0f);
        engine::ui::OnShortScreens(slider.node(), OfficersBars::Bar(true));
        slider.SetInteractable(false);
        // A read-out, not a control: a knob would only hide the end of the health it shows.
        if (engine::Image* knob =
                slider.handleRect ? slider.handleRect->GetComponent<engine::Image>() : nullptr) {
            knob->SetEnabled(false);
        }
        // Filed by bar name, which is what a gunman's shoots entry refers to in ArmGunman.
        build.bars[name] = slider;
        Bind(build, bar.bind, Ref<engine::Slider>(slider));
    }
}

// ---- characters ----

CharacterRole RoleOf(MissionRole role) {
    switch (role) {
        case MissionRole::Target:
            return CharacterRole::Target;
        case MissionRole::Hostage:
            return CharacterRole::Hostage;
        case MissionRole::Police:
            return CharacterRole::Police;
        case MissionRole::Gunman:
            return CharacterRole::Gunman;
        case MissionRole::Civilian:
        case MissionRole::Bystander:
            // Civilians and bystanders share one character role. The difference survives only in
            // the mission role, so checks that depend on it must use the entry and not the sheet.
            break;
    }
    return CharacterRole::Civilian;
}

// What the play screen says when someone the mission protects is hit.
const char* HitWarning(MissionRole role) {
    switch (role) {
        case MissionRole::Police:
            return "Officer hit!";
        case MissionRole::Civilian:
            return "Civilian hit!";
        // Covers hostages and any other protected role without wording of its own.
        default:
            return "Hostage hit!";
    }
}

const char* DefaultPose(CharacterRole role) {
    switch (role) {
        case CharacterRole::Hostage:
            return "HandsUp";
        case CharacterRole::Gunman:
            return "Shoot";
        default:
            return "Idle";
    }
}

// One mesh and one material for every flash of the mission: a gunman fires every few seconds.
engine::Template MuzzleFlash() {
    // The template's lambda holds both shared pointers, so mesh and material live as long as the
    // template does.
    auto mesh = std::make_shared<engine::Mesh>(engine::Mesh::Sphere(0.12f, 8, 6, {1.0f, 0.8f, 0.35f, 1.0f}));
    auto material = engine::MakeMaterial("MuzzleFlash", {1.0f, 0.85f, 0.4f, 1.0f});
    engine::Template flash{"MuzzleFlash", [mesh, material](Node& root) {
                               root.AddComponent<engine::MeshRenderer>(mesh, material);
                           }};
    // A gunman fires every second or two for the whole standoff: his flashes are reused.
    return engine::ReuseInstances(std::move(flash));
}

// A gunman firing on an officer: each shot takes a bite of the officer's health bar.
void ArmGunman(MissionBuild& build, Node& gunman, const CharacterEntry& data) {
    // Only a character that carries EnemyShoot and names an existing bar is armed; otherwise this
    // returns without a message, and a misspelt bar name leaves the gunman without a target, sound
    // or OpenFire.
    auto* shoot = gunman.GetComponent<EnemyShoot>();
    if (!shoot || !data.shoots) {
        return;
    }
    const auto bar = build.bars.find(*data.shoots);
    if (bar == build.bars.end()) {
        return;
    }
    // He opens fire when play begins (OpenFire), not while the briefing is read.
    shoot->isPolice = false;
    shoot->opponent = bar->second;
    shoot->damageToPolice = data.shotDamage;
    shoot->ShootFX = MuzzleFlash();
    shoot->SoundShoot =
        SoundBank::Get().ShotIn(SoundBank::AmbienceOf(build.entry.environment.ambience, build.entry.place));
    auto& audio = gunman.AddComponent<engine::AudioSource>();
    audio.volume = 0.35f;
    shoot->Audio = audio;
    gunman.AddComponent<OpenFire>().gunman = *shoot;
}

void Pose(Node& character, CharacterRole role, const CharacterEntry& data) {
    auto* animation = character.GetComponent<engine::Animation>();
    if (!animation) {
        return;
    }
    // The pose in the mission data wins over the role's default; a gunman without one plays
    // "Shoot".
    const std::string pose = data.pose.value_or(DefaultPose(role));
    animation->Play(pose);
    // The surrender or relief the rules set off when the standoff ends.
    auto& animator = character.AddComponent<engine::Animator>();
    animator.defaultClip = pose;
    animator.AddState("finished", true, role == CharacterRole::Hostage ? "Finished" : "HandsUp");
    // Kept disabled so that the pose started above stays in charge until the animator is enabled.
    animator.SetEnabled(false);
}

// Builds one character, then adds what the entry asks for: vest, protection, pose, weapon and
// route. Vehicles, bars and the EnemyTally must already exist, since riders, gunmen and enemies
// are tied to them here.
void AddCharacter(MissionBuild& build, Node& crowd, const CharacterEntry& data) {
    CharacterSpec sheet;
    sheet.name = data.name;
    sheet.role = RoleOf(data.role);
    sheet.position = data.at;
    sheet.yawDegrees = data.yaw;
    sheet.hp = data.hp;
    sheet.wander = data.wander;
    sheet.randomOutfit = !data.outfit;
    if (data.outfit) {
        const int look = *data.outfit;
        // One outfit number fills all three parts of the look: outfit 3 becomes 3, 3, 3.
        sheet.look = CharacterLook{look, look, look};
    }
    sheet.attire = data.look;
    // A character with a look of its own wears it, not whatever comes.
    sheet.randomOutfit = sheet.randomOutfit && sheet.attire.Empty();
    Node* parent = &crowd;
    if (data.ride) {
        const auto found = build.vehicles.find(*data.ride);
        // An unknown vehicle name leaves the character in the crowd, placed like anyone on foot.
        if (found != build.vehicles.end() && found->second) {
            parent = found->second.get();
        }
    }
    Node& character = CharacterFactory::Make(*parent, sheet);
    if (parent != &crowd) {
        // For a rider the entry's position and yaw are relative to the vehicle, so they are set
        // again as local values and he moves along with it.
        character.SetLocalPosition(sheet.position);
        character.SetLocalEulerAngles({0.0f, sheet.yawDegrees, 0.0f});
    }
    if (data.vest) {
        Humanoid::AddMarkVest(character);
    }
    // Asks the mission role, because the sheet's role no longer tells a civilian from a bystander.
    if (MissionCheck::IsProtectedRole(data.role)) {
        character.AddComponent<ProtectedCharacter>().warning = HitWarning(data.role);
    }
    Pose(character, sheet.role, data);
    ArmGunman(build, character, data);
    if (data.route) {
        engine::PathMover& mover = AddRoute(build, character, *data.route);
        auto& gait = character.AddComponent<RouteGait>();
        gait.mover = mover;
        gait.animation = Ref<engine::Animation>(character.GetComponent<engine::Animation>());
    }
    auto* damage = character.GetComponent<DamageManager>();
    // Targets and gunmen are what the tally counts, hidden ones included, since hiding comes
    // later. The manager is dereferenced here and in the binding below, so the factory has to give
    // each character one.
    if (sheet.role == CharacterRole::Target || sheet.role == CharacterRole::Gunman) {
        build.mission.GetComponent<EnemyTally>()->enemies.push_back(*damage);
    }
    Bind(build, data.bind, Ref<DamageManager>(*damage));
    if (data.hidden) {
        character.SetActive(false);
    }
}

// ---- the mission object's own trigger, and the script's settings ----

void AddZone(MissionBuild& build) {
    if (build.entry.zones.empty()) {
        return;
    }
    // Only the first zone becomes the mission's trigger; further entries are not read here.
    const ZoneEntry& zone = build.entry.zones[0];
    auto& trigger = build.mission.AddComponent<engine::BoxCollider>(zone.size);
    trigger.SetCenter(zone.center);
    trigger.SetTrigger(true);
}

void ApplySettings(MissionBuild& build) {
    for (const RuleSetting& setting : build.entry.ruleSettings) {
        // isFlag decides which of the two values is read, and the other is ignored. A setting the
        // script refuses is logged, and the rest are still applied.
        const bool set = setting.isFlag ? build.script->SetFlag(setting.field, setting.flag)
                                        : build.script->SetNumber(setting.field, setting.number);
        BindOrWarn(set, setting.field, build.entry);
    }
}

}  // namespace

void MissionBuilder::Build(Node& mission, const MissionEntry& entry) {
    // A dressed place brings its own skyline, one that fits the place and the hour.
    EnvironmentEntry environment = entry.environment;
    if (entry.scenery) {
        // Changed on a copy, as the entry itself is const and is still read by the later steps.
        environment.skyline = false;
    }
    MissionEnvironment::Build(mission, environment);
    PlaceDressing::Build(mission, entry);
    // The trigger first: a script may fit itself to its mission object's collider.
    MissionBuild build(mission, entry);
    AddZone(build);
    build.script = MissionScripts::AddTo(mission, entry.rules);
    if (!build.script) {
        engine::Log::Error("Mission " + std::to_string(entry.number) + ": unknown rule script " +
                           entry.rules);
        // Without a script there is nothing to bind to, so the mission keeps its surroundings and
        // trigger but gets no bars, vehicles or characters.
        return;
    }
    // Must precede the vehicles and characters, whose Fail events copy this call as their routes
    // are built.
    build.fail = MissionScripts::FailureOf(*build.script);
    ApplySettings(build);
    AddPoliceBars(build);
    Node& traffic = mission.CreateChild("Vehicles");
    for (const VehicleEntry& vehicle : entry.vehicles) {
        AddVehicle(build, traffic, vehicle);
    }
    // Added before the first character, because AddCharacter uses the component without testing
    // for it.
    mission.AddComponent<EnemyTally>();
    Node& crowd = mission.CreateChild("Characters");
    for (const CharacterEntry& character : entry.characters) {
        AddCharacter(build, crowd, character);
    }
    // Asked last, when each step has had its chance to bind; any earlier, fields still to be
    // filled would be reported as unset.
    for (const std::string& missing : build.script->MissingReferences()) {
        engine::Log::Error("Mission " + std::to_string(entry.number) + ": " + entry.rules + "." + missing +
                           " is not set");
    }
}

}  // namespace content
