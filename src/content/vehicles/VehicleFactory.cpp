/*
 * Builds a vehicle as a small node tree: the root carries one merged body mesh, a box collider, a
 * kinematic body and a hit zone, while each wheel or the rotor is a child node so it can turn on
 * its own. Make looks up a Shape for the kind, and those numbers feed the mesh, the collider and
 * the wheel positions, which keeps the three in step. Meshes are laid out around the root's origin
 * with y = 0 as the ground and -z as the front.
 */
#include "content/vehicles/VehicleFactory.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/ImpactPuff.h"
#include "content/sounds/SoundBank.h"
#include "missions/TyreRotation.h"
#include "platform/core/Node.h"
#include "platform/pathmover/PathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weaponkit/HitZone.h"

namespace content {
namespace {
using engine::Mesh;
using glm::vec3;
using glm::vec4;

constexpr vec4 kGlass{0.25f, 0.35f, 0.45f, 1};
constexpr vec4 kTyre{0.07f, 0.07f, 0.08f, 1};
constexpr vec4 kRim{0.7f, 0.7f, 0.72f, 1};
constexpr vec4 kLight{1.0f, 0.95f, 0.7f, 1};

// The scale applies to a point first and the translation second, so the position is never
// multiplied by the scale.
glm::mat4 At(vec3 position, vec3 scale = vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

void Draw(engine::Node& node, Mesh mesh) {
    mesh.MakeFlat();
    node.AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)),
                                            engine::MakeMaterial("Vehicle"));
}

// Sizes are full extents, hence the halving wherever a part is placed. The helicopter leaves
// wheelRadius and axle at zero because its branches never read them.
struct Shape {
    vec3 body;     // lower body size
    vec3 cabin;    // cabin size
    float cabinZ;  // cabin offset along the length (-z is the front)
    float wheelRadius;
    float axle;  // distance of the axles from the middle
};

Shape ShapeOf(VehicleKind kind) {
    switch (kind) {
        case VehicleKind::Van:
            return {{2.0f, 1.2f, 5.0f}, {1.9f, 1.1f, 3.8f}, 0.4f, 0.4f, 1.7f};
        case VehicleKind::Bus:
            return {{2.5f, 1.4f, 11.0f}, {2.45f, 1.5f, 10.6f}, 0.0f, 0.55f, 3.8f};
        case VehicleKind::Helicopter:
            return {{1.8f, 1.6f, 4.0f}, {1.6f, 1.0f, 2.0f}, -0.6f, 0.0f, 0.0f};
        case VehicleKind::Car:
            break;
    }
    // The car's numbers also serve as the fallback for a kind the switch does not list.
    return {{1.8f, 0.7f, 4.3f}, {1.6f, 0.6f, 2.2f}, 0.2f, 0.35f, 1.35f};
}

Mesh BodyMesh(VehicleKind kind, const Shape& s, vec4 color) {
    // Height of the body's underside, which Make repeats for the collider, so change both
    // together. For a car it is 0.35 * 1.2 = 0.42, which puts the body's centre at 0.77 and the
    // cabin's base at 1.12. The helicopter has no wheel radius to derive it from and takes a fixed
    // 0.3, leaving room for the skids.
    const float lift = kind == VehicleKind::Helicopter ? 0.3f : s.wheelRadius * 1.2f;
    Mesh mesh = Mesh::Box(s.body, color);
    mesh.Transform(At({0, lift + s.body.y / 2, 0}));
    const float cabinBase = lift + s.body.y;
    mesh.Merge(Mesh::Box(s.cabin, kind == VehicleKind::Bus ? color : kGlass),
               At({0, cabinBase + s.cabin.y / 2, s.cabinZ}));
    if (kind == VehicleKind::Bus) {
        // A band of windows along each side of the bus.
        for (float x : {-1.0f, 1.0f}) {
            // Centred on the cabin's side plane, so half of the 0.02 thickness stands proud of the
            // paint and the glass shows.
            mesh.Merge(Mesh::Box({0.02f, 0.7f, 9.0f}, kGlass),
                       At({x * s.cabin.x / 2, cabinBase + 0.85f, 0.3f}));
        }
    }
    if (kind == VehicleKind::Helicopter) {
        // Spans z from 1.55 to 6.05, so it starts inside the body, whose back is at 2.0, and
        // leaves no gap.
        mesh.Merge(Mesh::Box({0.35f, 0.35f, 4.5f}, color), At({0, 1.2f, 3.8f}));  // tail boom
        mesh.Merge(Mesh::Box({0.1f, 1.0f, 0.6f}, color), At({0, 1.6f, 5.9f}));    // fin
        mesh.Merge(Mesh::Cylinder(0.12f, 0.5f, 8, kTyre), At({0, 2.15f, 0}));     // mast
        for (float x : {-0.8f, 0.8f}) {
            mesh.Merge(Mesh::Box({0.08f, 0.08f, 3.4f}, kTyre), At({x, 0.05f, 0}));  // skids
        }
    } else {
        for (float x : {-0.6f, 0.6f}) {
            // The lamp spacing is tuned for the car's 1.8 width and grows with wider bodies: 0.6
            // on a car, about 0.83 on a bus. Each lamp sinks 0.005 into the front face, so it
            // stays attached.
            mesh.Merge(Mesh::Box({0.3f, 0.15f, 0.05f}, kLight),
                       At({x * s.body.x / 1.8f, lift + s.body.y * 0.6f, -s.body.z / 2 - 0.02f}));
        }
    }
    return mesh;
}

Mesh WheelMesh(float radius) {
    Mesh mesh = Mesh::Cylinder(radius, 0.25f, 12, kTyre);
    // Slightly longer than the tyre (0.27 against 0.25), so the rim shows 0.01 beyond it on both
    // sides.
    mesh.Merge(Mesh::Cylinder(radius * 0.55f, 0.27f, 8, kRim));
    mesh.Merge(Mesh::Box({0.28f, radius * 1.1f, 0.08f}, kRim));  // a spoke, so the spin shows
    // Lays the wheel's axis along local x, the axis TyreRotation turns about.
    mesh.Transform(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), vec3(0, 0, 1)));
    return mesh;
}

// The blades are thin along x and long along y and z, so they sweep a disc around local x; Make
// tips the node to bring that disc level.
Mesh RotorMesh() {
    Mesh mesh = Mesh::Box({0.06f, 7.5f, 0.3f}, kTyre);
    mesh.Merge(Mesh::Box({0.06f, 0.3f, 7.5f}, kTyre));
    return mesh;
}
}  // namespace

Vehicle VehicleFactory::Make(engine::Node& parent, const VehicleSpec& sheet) {
    Vehicle vehicle;
    engine::Node& root = parent.CreateChild(sheet.name);
    vehicle.root = &root;
    root.SetPosition(sheet.position);
    root.SetEulerAngles({0.0f, sheet.yawDegrees, 0.0f});
    const Shape s = ShapeOf(sheet.kind);
    Draw(root, BodyMesh(sheet.kind, s, sheet.color));

    // Must use the same lift as BodyMesh. A car gives 0.42 + 0.7 + 0.6 = 1.72, and with the centre
    // at half of that the box reaches down to the ground. Its length is the body's alone, so a
    // helicopter's tail is outside it.
    const float height =
        (sheet.kind == VehicleKind::Helicopter ? 0.3f : s.wheelRadius * 1.2f) + s.body.y + s.cabin.y;
    auto& box = root.AddComponent<engine::BoxCollider>(vec3(s.body.x, height, s.body.z));
    box.SetCenter({0, height / 2, 0});
    root.AddComponent<engine::RigidBody>(engine::RigidBody::Type::Kinematic);
    auto& zone = root.AddComponent<engine::HitZone>(engine::HitZone::Kind::Plain);
    zone.hitSound = SoundBank::Get().ImpactOn(SoundBank::Surface::Metal);
    zone.hitEffect = ImpactPuff::Template();
    zone.hitEffectSeconds = ImpactPuff::kSettle;
    if (sheet.withPathMover) {
        root.AddComponent<engine::PathMover>();
    }

    if (sheet.kind == VehicleKind::Helicopter) {
        engine::Node& rotor = root.CreateChild("Rotor");
        rotor.SetLocalPosition({0, 2.45f, 0});
        // TyreRotation turns about local x: lay that axis upright so the blades sweep flat.
        rotor.SetLocalEulerAngles({0, 0, 90});
        Draw(rotor, RotorMesh());
        // The rotor shares the wheels list, which therefore has one entry for a helicopter and
        // four for the other kinds; check the size before indexing.
        vehicle.wheels.emplace_back(&rotor.AddComponent<TyreRotation>(sheet.wheelSpeed));
        return vehicle;
    }
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        engine::Node& wheel = root.CreateChild(names[i]);
        // Even indices are left and the first two are front, matching the order of names. A car's
        // wheels sit at x = 0.9 - 0.1 = 0.8 either side, so the 0.25 wide tyre stands 0.025 out of
        // the body.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (s.body.x / 2 - 0.1f);
        const float z = (i < 2 ? -1.0f : 1.0f) * s.axle;
        wheel.SetLocalPosition({x, s.wheelRadius, z});
        Draw(wheel, WheelMesh(s.wheelRadius));
        vehicle.wheels.emplace_back(&wheel.AddComponent<TyreRotation>(sheet.wheelSpeed));
    }
    return vehicle;
}

}  // namespace content
