/*
 * Builds the static surroundings of a mission under one "Place" node, from plain data. The sky
 * name sets the fog, ambient light and sun, and a night sky also darkens the skyline and is passed
 * on to the buildings. Ground and props are generated meshes, with colliders on the ground and on
 * props marked solid, while the distant skyline is drawn only. Meshes are finished in local space
 * before Draw hands them to a renderer, and the node's own transform then places them.
 */
#include "content/environments/MissionEnvironment.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/art/ImpactPuff.h"
#include "content/art/SceneryArt.h"
#include "content/sounds/SoundBank.h"
#include "missions/MissionEntry.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weaponkit/HitZone.h"
#include "platform/weaponkit/WindHolder.h"

namespace content {
namespace {

using engine::Mesh;
using engine::Node;
// The ground is centred on the origin, so it reaches kWorldHalfExtent to each side.
constexpr float kGroundSize = 2.0f * kWorldHalfExtent;

// The light of the day: what the sky, the fog and the sun look like at that hour.
void ApplySky(Node& place, const std::string& sky) {
    // Both components start from their own defaults and a branch overrides only some fields, so
    // anything a branch leaves out keeps its default.
    auto& look = place.AddComponent<engine::Environment>();
    auto& sun = place.AddComponent<engine::Light>();
    if (sky == "dusk") {
        look.skyTop = {0.22f, 0.26f, 0.5f};
        look.skyHorizon = {0.98f, 0.55f, 0.32f};
        look.fogColor = {0.85f, 0.55f, 0.42f};
        look.skyAmbient = {0.34f, 0.3f, 0.4f};
        // A low sun, about 16 degrees above the horizon; the night light below comes down much
        // more steeply, at about 68.
        sun.direction = glm::normalize(glm::vec3(0.8f, -0.25f, -0.4f));
        sun.color = {1.0f, 0.62f, 0.38f};
        sun.intensity = 0.75f;
    } else if (sky == "night") {
        look.skyTop = {0.02f, 0.03f, 0.08f};
        look.skyHorizon = {0.1f, 0.12f, 0.22f};
        look.fogColor = {0.06f, 0.07f, 0.12f};
        // Moonlit rather than black: people must still read through the scope at a hundred metres.
        look.skyAmbient = {0.3f, 0.32f, 0.44f};
        look.groundAmbient = {0.16f, 0.16f, 0.22f};
        look.fogDensity = 0.002f;
        sun.direction = glm::normalize(glm::vec3(-0.3f, -0.9f, 0.2f));
        sun.color = {0.66f, 0.74f, 1.0f};
        sun.intensity = 0.6f;
    } else if (sky == "rain" || sky == "overcast") {
        // Rain and overcast share everything but the fog density, and both keep the default sun
        // direction.
        look.skyTop = {0.4f, 0.43f, 0.48f};
        look.skyHorizon = {0.6f, 0.62f, 0.64f};
        look.fogColor = {0.55f, 0.57f, 0.6f};
        look.skyAmbient = {0.42f, 0.44f, 0.48f};
        // Heavy enough to read as weather, light enough to leave a target at 320 m in sight.
        look.fogDensity = sky == "rain" ? 0.0026f : 0.0024f;
        sun.color = {0.85f, 0.88f, 0.95f};
        sun.intensity = 0.5f;
    } else {
        // Noon and any unrecognised name land here, with only the fog changed from the defaults.
        look.fogDensity = 0.0025f;
    }
}

void Draw(Node& node, Mesh mesh, const std::string& name) {
    mesh.MakeFlat();
    node.AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)),
                                            engine::MakeMaterial(name));
}

glm::mat4 At(glm::vec3 position, float yawDegrees = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), {0, 1, 0});
}

void AddGround(Node& place, glm::vec4 colour) {
    Node& ground = place.CreateChild("Ground");
    // The box is 1 thick and centred half a unit down, which puts its top exactly at y 0, where
    // props and people stand. The drawn plane is raised by the same half to match.
    ground.SetLocalPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>(glm::vec3(kGroundSize, 1.0f, kGroundSize));
    auto& zone = ground.AddComponent<engine::HitZone>(engine::HitZone::Kind::Plain);
    zone.hitSound = SoundBank::Get().stoneImpact;
    zone.hitEffect = ImpactPuff::Template();
    zone.hitEffectSeconds = ImpactPuff::kSettle;
    Mesh mesh = Mesh::Plane({kGroundSize, kGroundSize}, 1, colour);
    mesh.Transform(At({0, 0.5f, 0}));
    Draw(ground, std::move(mesh), "Ground");
}

// One prop: a box standing on `at` (its base centre), drawn, and solid unless it says otherwise.
void AddProp(Node& place, const PropEntry& prop, bool night) {
    const glm::vec3 size = prop.size.value_or(glm::vec3(1.0f));
    const glm::vec4 colour(prop.color, 1.0f);
    Node& node = place.CreateChild(prop.name);
    node.SetLocalPosition(prop.at);
    node.SetLocalEulerAngles({0, prop.yaw, 0});
    // A cylinder takes its diameter from size.x and its height from size.y; size.z plays no part
    // in its shape.
    Mesh mesh = prop.cylinder ? Mesh::Cylinder(size.x / 2, size.y, 12, colour) : Mesh::Box(size, colour);
    // Meshes are made around their centre, so lifting by half the height puts the base on the
    // node's origin.
    mesh.Transform(At({0, size.y / 2, 0}));
    // An explicit windows setting wins. Without one, only props taller than 6 are dressed: 6.0
    // stays plain, 6.5 gets windows. This must come before Draw, which takes the mesh away.
    if (prop.windows.value_or(size.y > 6.0f)) {
        art::BuildingSpec building{size, colour, night, false, false};
        art::DressBuilding(mesh, building);
    }
    Draw(node, std::move(mesh), prop.name);
    if (prop.solid) {
        art::MakeSolid(node, size);
    }
}

// A hazy city on the horizon all round, so no place ends at the edge of the world. One mesh and
// no colliders: it is scenery, far past any shot.
Mesh SkylineBlock(int i, int count, glm::vec4 tint) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    // Scatter without a random generator, so the skyline is the same on every load. It runs from 0
    // to 1 in tenths: block 1 gives 37 % 11 = 4, so 0.4, a radius of 416 and a width of 50.
    const float spread = static_cast<float>((i * 37) % 11) / 10.0f;
    const float radius = 380.0f + 90.0f * spread;
    // Heights step by 12 from 30 to 126; block 1 has 53 % 9 = 8 and so reaches 126.
    const glm::vec3 size{40.0f + 25.0f * spread, 30.0f + static_cast<float>((i * 53) % 9) * 12.0f, 40.0f};
    // The ring is centred 200 down -z, not on the origin: block 0 stands at z -580, while block
    // 18, opposite, stands at z 234.
    const glm::vec3 at{std::sin(angle) * radius, 0.0f, -200.0f - std::cos(angle) * radius};
    Mesh block = Mesh::Box(size, tint * (0.85f + 0.15f * spread));
    block.Transform(At(at + glm::vec3(0, size.y / 2, 0), glm::degrees(angle)));
    return block;
}

void AddSkyline(Node& place, glm::vec4 tint) {
    constexpr int kBlocks = 36;
    // Block 0 seeds the mesh, so the loop starts at 1. With 36 blocks they stand 10 degrees apart.
    Mesh skyline = SkylineBlock(0, kBlocks, tint);
    for (int i = 1; i < kBlocks; ++i) {
        skyline.Merge(SkylineBlock(i, kBlocks, tint));
    }
    Draw(place.CreateChild("Skyline"), std::move(skyline), "Skyline");
}

}  // namespace

void MissionEnvironment::Build(Node& mission, const EnvironmentEntry& environment) {
    // Everything built here hangs under this node, so it moves, hides or goes away with the
    // mission.
    Node& place = mission.CreateChild("Place");
    const std::string& sky = environment.sky;
    ApplySky(place, sky);
    place.AddComponent<engine::WindHolder>(environment.wind);
    AddGround(place, glm::vec4(environment.ground, 1.0f));
    if (environment.skyline) {
        AddSkyline(place, sky == "night" ? glm::vec4(0.12f, 0.13f, 0.18f, 1.0f)
                                         : glm::vec4(0.55f, 0.57f, 0.62f, 1.0f));
    }
    for (const PropEntry& prop : environment.props) {
        AddProp(place, prop, sky == "night");
    }
}

}  // namespace content
