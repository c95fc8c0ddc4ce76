/*
 * Builds the rifles in code: boxes, tubes and spheres are merged into four meshes per rifle, baked
 * once and cached, then hung under a node together with the materials for that copy. Build asks
 * PartsOf, which on the first request for a rifle runs ShapeOf and stores the outcome in made();
 * the camouflage and gold images are cached there too, and an app start empties it. Sheet holds
 * each rifle's handling numbers apart from its looks, and Optics reads the narrowest zooms back
 * out of it.
 */
#include "content/rifles/RifleModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "combat/ApplyGunTexture.h"
#include "content/characters/Humanoid.h"
#include "frontend/Splash.h"
#include "menus/MainMenu.h"
#include "platform/core/AppStatics.h"
#include "platform/core/Node.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Mesh;
using glm::vec3;
using glm::vec4;

// Indexed by rifle number, in the same order as the cases in Sheet, ShapeOf and FactoryColor; a
// reordering has to be made in all of them.
constexpr std::array<const char*, RifleModels::kCount> kNames{"Ranger", "Marksman", "Viper", "Longbow"};
constexpr std::array<const char*, RifleModels::kSkinCount> kSkins{"Factory", "Woodland", "Desert", "Gold"};

// Turns about z first, then x, then y, and moves last, so the position is not affected by the
// angles.
glm::mat4 At(vec3 position, vec3 eulerDegrees = vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), vec3(0, 0, 1));
    return m;
}

// A tube along -z (the mesh builders' cylinders stand along +y).
Mesh Tube(float radius, float length, vec4 color, int segments = 10) {
    Mesh tube = Mesh::Cylinder(radius, length, segments, color);
    tube.Transform(At(vec3(0.0f), vec3(90, 0, 0)));
    return tube;
}

// A repeatable pseudo-random value from 0 to 1, both ends included, for one grid corner. The
// arithmetic is unsigned because it relies on wrapping around on overflow, which is undefined for
// signed integers.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise over a grid of `cell` pixels.
float Noise(int x, int y, int cell, int seed) {
    // Needs x and y from 0 up, as division and remainder round toward zero. For x = 20 and a 16
    // pixel cell, the cell is 1, the fraction 0.25 and the eased weight 0.0625 * 2.5, about 0.156.
    const int gx = x / cell, gy = y / cell;
    const float fx = static_cast<float>(x % cell) / cell, fy = static_cast<float>(y % cell) / cell;
    // The easing is flat at 0 and 1, so neighbouring cells, which share their corner values, join
    // without a crease.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(gx, gy, seed), b = Hash(gx + 1, gy, seed);
    const float c = Hash(gx, gy + 1, seed), d = Hash(gx + 1, gy + 1, seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

// A camouflage of blotches in three to four colours.
engine::TexturePtr Camo(const std::string& name, std::array<glm::u8vec4, 4> colors, int seed) {
    auto texture = std::make_shared<engine::Texture>(name, 64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The weights add to 1, so the sum stays within 0 to 1: broad blotches broken up by
            // finer ones. The shifted seed gives the two layers different corner values.
            const float n = Noise(x, y, 16, seed) * 0.65f + Noise(x, y, 6, seed + 7) * 0.35f;
            // Four equal bands: 0.6 gives 2.4, so colour 2. The clamp is for a sum of exactly 1,
            // which would give 4, past the end of the array.
            const int band = std::clamp(static_cast<int>(n * 4.0f), 0, 3);
            texture->SetPixel(x, y, colors[band]);
        }
    }
    return texture;
}

// Gold leaf: a warm metal with fine engraved swirls.
engine::TexturePtr Gold() {
    auto texture = std::make_shared<engine::Texture>("GoldLeaf", 64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The inner sine bends the stripes by up to 6 pixels to either side from row to row.
            // The outer one is brought to 0 to 1, so shade runs from 0.8 to 1 and red from 188 to
            // 235, within a byte.
            const float swirl = std::sin((x + std::sin(y * 0.3f) * 6.0f) * 0.45f) * 0.5f + 0.5f;
            const float shade = 0.8f + 0.2f * swirl;
            texture->SetPixel(
                x, y,
                glm::u8vec4(static_cast<uint8_t>(235 * shade), static_cast<uint8_t>(185 * shade),
                            static_cast<uint8_t>(70 * shade), 255));
        }
    }
    return texture;
}

// What each rifle's furniture looks like in the factory finish.
vec4 FactoryColor(int rifle) {
    switch (rifle) {
        case 0:
            return {0.52f, 0.32f, 0.17f, 1};  // walnut
        case 1:
            return {0.22f, 0.26f, 0.2f, 1};  // olive polymer
        case 2:
            return {0.18f, 0.18f, 0.19f, 1};  // black polymer
        default:
            return {0.55f, 0.5f, 0.4f, 1};  // flat dark earth
    }
}

constexpr vec4 kSteel{0.16f, 0.17f, 0.19f, 1};
constexpr vec4 kBlued{0.1f, 0.11f, 0.14f, 1};
constexpr vec4 kGlass{0.25f, 0.45f, 0.6f, 1};

engine::MaterialPtr Metal() {
    auto metal = engine::MakeMaterial("RifleMetal", vec4(1.0f));
    return metal;
}

// The mesh handle is a copy, so moving it on leaves the cached one in place. With a skin list the
// part also gets ApplyGunTexture; null leaves that out, so the metal keeps one look under every
// skin.
void AddPart(engine::Node& model, const char* name, engine::MeshPtr mesh, engine::MaterialPtr material,
             const std::vector<engine::MaterialPtr>* skins) {
    engine::Node& part = model.CreateChild(name);
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    if (skins) {
        part.AddComponent<ApplyGunTexture>(*skins);
    }
}

// Raw geometry of one rifle before baking, split by material so that each mesh can become one
// part. The rifle points down -z, with the butt at positive z.
struct Shape {
    Mesh furniture;  // stock and fore-end: the skinned part
    Mesh receiver;   // the action body: skinned too
    Mesh metal;      // barrel, bolt, trigger guard
    Mesh optics;     // the scope
    float muzzle;    // z of the muzzle
};

// A classic hunting bolt action: slim walnut stock, tapered barrel, a modest scope.
Shape Ranger() {
    Shape s;
    // White leaves the colour of the skinned parts to their material; steel, blued metal and glass
    // carry their own colour in the mesh, under a plain white material.
    const vec4 w(1);
    s.furniture.Merge(Mesh::Box({0.05f, 0.1f, 0.34f}, w), At({0, -0.03f, 0.2f}, {-6, 0, 0}));     // butt
    s.furniture.Merge(Mesh::Box({0.045f, 0.05f, 0.12f}, w), At({0, -0.02f, 0.02f}, {20, 0, 0}));  // wrist
    s.furniture.Merge(Mesh::Box({0.05f, 0.045f, 0.42f}, w), At({0, -0.015f, -0.25f}));            // fore-end
    s.furniture.Merge(Mesh::Box({0.055f, 0.12f, 0.02f}, w), At({0, -0.05f, 0.37f}));              // butt pad
    s.receiver.Merge(Mesh::Box({0.04f, 0.04f, 0.2f}, w), At({0, 0.02f, -0.06f}));
    s.metal.Merge(Tube(0.011f, 0.62f, kBlued), At({0, 0.025f, -0.45f}));
    s.metal.Merge(Tube(0.006f, 0.05f, kSteel), At({0.04f, 0.03f, 0.0f}, {0, 90, 0}));  // bolt handle
    s.metal.Merge(Mesh::Sphere(0.012f, 8, 6, kSteel), At({0.065f, 0.03f, 0.0f}));
    s.metal.Merge(Mesh::Box({0.01f, 0.04f, 0.06f}, kSteel), At({0, -0.04f, 0.0f}));  // trigger guard
    s.optics.Merge(Tube(0.019f, 0.28f, kBlued), At({0, 0.085f, -0.07f}));
    s.optics.Merge(Tube(0.025f, 0.06f, kBlued), At({0, 0.085f, -0.23f}));
    // The tube in front ends at -0.23 - 0.03 = -0.26, so the glass is centred 0.002 past it to
    // show instead of being buried inside.
    s.optics.Merge(Tube(0.023f, 0.005f, kGlass), At({0, 0.085f, -0.262f}));
    s.optics.Merge(Mesh::Box({0.012f, 0.04f, 0.012f}, kSteel), At({0, 0.055f, -0.12f}));
    s.optics.Merge(Mesh::Box({0.012f, 0.04f, 0.012f}, kSteel), At({0, 0.055f, 0.0f}));
    // The front end of the barrel: its centre at -0.45 less half its 0.62 length. If the barrel is
    // moved or resized this has to follow, or the flash appears off the end.
    s.muzzle = -0.76f;
    return s;
}

// A tactical bolt action: thumbhole stock with a cheek riser, fluted heavy barrel, bipod, big scope.
Shape Marksman() {
    Shape s;
    const vec4 w(1);
    s.furniture.Merge(Mesh::Box({0.055f, 0.13f, 0.3f}, w), At({0, -0.035f, 0.22f}));
    s.furniture.Merge(Mesh::Box({0.05f, 0.035f, 0.14f}, w), At({0, 0.045f, 0.2f}));  // cheek riser
    s.furniture.Merge(Mesh::Box({0.06f, 0.06f, 0.4f}, w), At({0, -0.015f, -0.25f}));
    s.furniture.Merge(Mesh::Box({0.04f, 0.1f, 0.05f}, w), At({0, -0.07f, 0.03f}, {15, 0, 0}));  // grip
    s.receiver.Merge(Mesh::Box({0.045f, 0.045f, 0.22f}, w), At({0, 0.025f, -0.05f}));
    s.metal.Merge(Tube(0.014f, 0.7f, kBlued, 8), At({0, 0.025f, -0.5f}));
    s.metal.Merge(Tube(0.02f, 0.06f, kSteel, 6), At({0, 0.025f, -0.86f}));  // muzzle brake
    s.metal.Merge(Tube(0.007f, 0.06f, kSteel), At({0.045f, 0.03f, 0.02f}, {0, 90, 0}));
    s.metal.Merge(Mesh::Box({0.008f, 0.24f, 0.008f}, kSteel),
                  At({0.03f, -0.14f, -0.4f}, {-20, 0, 15}));  // bipod
    // The second leg mirrors the first: x and the z angle change sign together, so the feet spread
    // apart.
    s.metal.Merge(Mesh::Box({0.008f, 0.24f, 0.008f}, kSteel), At({-0.03f, -0.14f, -0.4f}, {-20, 0, -15}));
    s.metal.Merge(Mesh::Box({0.02f, 0.025f, 0.07f}, kSteel), At({0, -0.035f, -0.02f}));  // magazine
    s.optics.Merge(Tube(0.022f, 0.34f, kBlued), At({0, 0.095f, -0.07f}));
    s.optics.Merge(Tube(0.03f, 0.08f, kBlued), At({0, 0.095f, -0.27f}));
    s.optics.Merge(Tube(0.027f, 0.05f, kBlued), At({0, 0.095f, 0.12f}));
    s.optics.Merge(Tube(0.028f, 0.005f, kGlass), At({0, 0.095f, -0.312f}));
    s.optics.Merge(Mesh::Box({0.03f, 0.03f, 0.03f}, kSteel), At({0, 0.13f, -0.07f}));  // turret
    s.muzzle = -0.89f;
    return s;
}

// A semi-automatic marksman rifle: box magazine, railed handguard, short scope, pistol grip.
Shape Viper() {
    Shape s;
    const vec4 w(1);
    s.furniture.Merge(Mesh::Box({0.05f, 0.11f, 0.24f}, w), At({0, -0.02f, 0.25f}));
    s.furniture.Merge(Mesh::Box({0.035f, 0.11f, 0.05f}, w), At({0, -0.08f, 0.05f}, {18, 0, 0}));
    s.furniture.Merge(Mesh::Box({0.06f, 0.065f, 0.32f}, w), At({0, 0.01f, -0.3f}));
    s.receiver.Merge(Mesh::Box({0.05f, 0.07f, 0.28f}, w), At({0, 0.01f, -0.01f}));
    s.metal.Merge(Tube(0.012f, 0.3f, kBlued), At({0, 0.02f, -0.58f}));
    s.metal.Merge(Tube(0.018f, 0.08f, kSteel, 6), At({0, 0.02f, -0.76f}));  // flash hider
    s.metal.Merge(Mesh::Box({0.035f, 0.14f, 0.07f}, kSteel),
                  At({0, -0.09f, -0.09f}, {-12, 0, 0}));                              // magazine
    s.metal.Merge(Mesh::Box({0.02f, 0.012f, 0.5f}, kSteel), At({0, 0.05f, -0.15f}));  // top rail
    s.optics.Merge(Tube(0.018f, 0.2f, kBlued), At({0, 0.09f, -0.08f}));
    s.optics.Merge(Tube(0.024f, 0.045f, kBlued), At({0, 0.09f, -0.2f}));
    s.optics.Merge(Tube(0.022f, 0.005f, kGlass), At({0, 0.09f, -0.224f}));
    s.optics.Merge(Mesh::Box({0.03f, 0.025f, 0.16f}, kSteel), At({0, 0.065f, -0.08f}));  // mount
    // Taken from the flash hider, not the barrel: -0.76 less half of 0.08.
    s.muzzle = -0.8f;
    return s;
}

// An anti-materiel rifle: massive receiver, long heavy barrel, big muzzle brake, bipod, long scope.
Shape Longbow() {
    Shape s;
    const vec4 w(1);
    s.furniture.Merge(Mesh::Box({0.06f, 0.14f, 0.28f}, w), At({0, -0.03f, 0.3f}));
    s.furniture.Merge(Mesh::Box({0.04f, 0.12f, 0.05f}, w), At({0, -0.09f, 0.07f}, {15, 0, 0}));
    s.furniture.Merge(Mesh::Box({0.07f, 0.07f, 0.34f}, w), At({0, 0.0f, -0.33f}));
    s.receiver.Merge(Mesh::Box({0.07f, 0.08f, 0.36f}, w), At({0, 0.01f, 0.0f}));
    s.metal.Merge(Tube(0.019f, 0.78f, kBlued, 8), At({0, 0.02f, -0.72f}));
    s.metal.Merge(Mesh::Box({0.07f, 0.04f, 0.1f}, kSteel), At({0, 0.02f, -1.15f}));   // muzzle brake
    s.metal.Merge(Mesh::Box({0.04f, 0.1f, 0.09f}, kSteel), At({0, -0.08f, -0.06f}));  // magazine
    s.metal.Merge(Mesh::Box({0.01f, 0.32f, 0.01f}, kSteel), At({0.04f, -0.17f, -0.6f}, {-25, 0, 15}));
    s.metal.Merge(Mesh::Box({0.01f, 0.32f, 0.01f}, kSteel), At({-0.04f, -0.17f, -0.6f}, {-25, 0, -15}));
    s.metal.Merge(Mesh::Box({0.02f, 0.1f, 0.06f}, kSteel), At({0, -0.04f, 0.45f}));  // monopod
    s.optics.Merge(Tube(0.025f, 0.42f, kBlued), At({0, 0.11f, -0.05f}));
    s.optics.Merge(Tube(0.034f, 0.1f, kBlued), At({0, 0.11f, -0.3f}));
    s.optics.Merge(Tube(0.03f, 0.06f, kBlued), At({0, 0.11f, 0.19f}));
    s.optics.Merge(Tube(0.032f, 0.005f, kGlass), At({0, 0.11f, -0.352f}));
    s.optics.Merge(Mesh::Box({0.035f, 0.035f, 0.035f}, kSteel), At({0, 0.15f, -0.05f}));
    s.optics.Merge(Mesh::Box({0.035f, 0.035f, 0.035f}, kSteel), At({0.035f, 0.11f, -0.05f}));
    s.muzzle = -1.2f;
    return s;
}

Shape ShapeOf(int rifle);

// What every copy of a rifle shares. The shop shows each rifle five times (once a skin) and the
// player's rig once more, and the skins differ only in their materials, so each rifle's meshes and
// the camouflage images are made once a run and the copies draw the same ones.
struct Made {
    struct Parts {
        // These five are all of one type, so their order must match the list in PartsOf: a swap
        // would still compile and only show up as wrong parts.
        engine::MeshPtr furniture, receiver, metal, optics, flash;
        float muzzle = 0.0f;
    };
    std::array<std::shared_ptr<const Parts>, RifleModels::kCount> rifles;
    engine::TexturePtr woodland, desert, gold;
};

// Cleared when: an app starts.
Made& made() {
    static Made cache;
    return cache;
}

// Drops the cache's hold on the meshes and images, so the next build makes fresh ones. A reference
// from PartsOf must not be kept across this, since it points into a cached entry.
engine::AppStatics::OnAppStart resetMade{[] { made() = Made{}; }};

engine::MeshPtr Flat(Mesh mesh) {
    mesh.MakeFlat();
    return std::make_shared<Mesh>(std::move(mesh));
}

const Made::Parts& PartsOf(int rifle) {
    // Any number outside the four is built as the first rifle, as ShapeOf does.
    const int shown = rifle >= 0 && rifle < RifleModels::kCount ? rifle : 0;
    std::shared_ptr<const Made::Parts>& parts = made().rifles[static_cast<size_t>(shown)];
    if (!parts) {
        Shape shape = ShapeOf(shown);
        Mesh cone = Mesh::Cone(0.035f, 0.16f, 8, vec4(1));
        // Turns +y to -z, the way the barrel points, and shifts the cone forward by half its 0.16
        // length.
        cone.Transform(At({0, 0, -0.08f}, {-90, 0, 0}));
        parts = std::make_shared<const Made::Parts>(Made::Parts{
            Flat(std::move(shape.furniture)), Flat(std::move(shape.receiver)), Flat(std::move(shape.metal)),
            Flat(std::move(shape.optics)), std::make_shared<Mesh>(std::move(cone)), shape.muzzle});
    }
    return *parts;
}

Shape ShapeOf(int rifle) {
    switch (rifle) {
        case 1:
            return Marksman();
        case 2:
            return Viper();
        case 3:
            return Longbow();
        default:
            return Ranger();
    }
}

}  // namespace

const char* RifleModels::Name(int rifle) {
    return kNames[std::clamp(rifle, 0, kCount - 1)];
}
const char* RifleModels::SkinName(int skin) {
    return kSkins[std::clamp(skin, 0, kSkinCount - 1)];
}

// Each case must list at least one zoom, widest first, since Optics takes the last as full zoom.
// Muzzle velocity and zero range also place the hold-over marks in ScopeHud. Fields a case leaves
// out, such as penetration for rifles 0 and 2, keep the RifleSpec default.
engine::RifleSpec RifleModels::Sheet(int rifle) {
    engine::RifleSpec s;
    s.name = Name(rifle);
    switch (std::clamp(rifle, 0, kCount - 1)) {
        case 0:  // forgiving and slow: a torso hit drops a standard target, the head always does
            s.damage = 100, s.hitForce = 35, s.fireInterval = 1.5f, s.boltTime = 1.1f, s.magazineSize = 5;
            s.reloadTime = 2.6f, s.muzzleVelocity = 620.0f, s.zeroRange = 100.0f;
            // Close enough at full zoom that the first missions' targets, up to 125 m off, stand
            // tall enough to aim at before the campaign pays for a better rifle.
            s.zoomFovs = {15.5f, 12.5f, 9.5f}, s.recoilPitch = 3.5f, s.recoilYaw = 0.8f, s.swayAmount = 0.45f;
            break;
        case 1:
            s.damage = 130, s.hitForce = 45, s.fireInterval = 1.2f, s.boltTime = 0.9f, s.magazineSize = 6;
            // With a 150 m zero the hold-over for 100 m comes out negative, so that mark stays
            // hidden.
            s.reloadTime = 2.4f, s.muzzleVelocity = 790.0f, s.zeroRange = 150.0f;
            // Going from 10 to 5 degrees doubles the picture, and the hold-over marks spread by
            // the same factor: tan(5) / tan(2.5) is about 2.
            s.zoomFovs = {22.0f, 15.0f, 10.0f, 5.0f}, s.recoilPitch = 3.0f, s.recoilYaw = 0.6f,
            s.swayAmount = 0.35f;
            s.penetration = 1;
            break;
        case 2:  // quick follow-up shots at shorter range
            s.damage = 80, s.hitForce = 30, s.fireInterval = 0.35f, s.boltTime = 0.15f, s.magazineSize = 10;
            s.reloadTime = 2.0f, s.muzzleVelocity = 720.0f, s.zeroRange = 100.0f;
            s.zoomFovs = {24.0f, 20.0f}, s.recoilPitch = 1.8f, s.recoilYaw = 0.5f, s.swayAmount = 0.4f;
            break;
        default:  // flat-shooting and steady; passes through a crowd
            s.damage = 220, s.hitForce = 80, s.fireInterval = 1.6f, s.boltTime = 1.2f, s.magazineSize = 5;
            s.reloadTime = 3.0f, s.muzzleVelocity = 900.0f, s.zeroRange = 200.0f;
            s.zoomFovs = {22.0f, 12.0f, 6.0f, 2.5f}, s.recoilPitch = 5.0f, s.recoilYaw = 1.0f,
            s.swayAmount = 0.25f;
            s.penetration = 2;
            break;
    }
    return s;
}

TargetSizeCheck::Optics RifleModels::Optics() {
    TargetSizeCheck::Optics optics;
    for (int rifle = 0; rifle < kCount; ++rifle) {
        // Gives 9.5, 5, 20 and 2.5 in rifle order. The sheet is a temporary, but its last zoom is
        // read before the statement ends, so nothing dangles.
        optics.fullZoomFov.push_back(Sheet(rifle).zoomFovs.back());
    }
    optics.characterHeight = Humanoid::kHeight;
    optics.headHeight = Humanoid::kHeadHeight;
    optics.startingCash = Splash::kStartingScore;
    optics.freeCoins = MainMenu::kCoinsReward;
    return optics;
}

// The materials are made on each call and only the images are shared. They follow the order of
// kSkins, with the factory finish first, which Build relies on for the starting look.
std::vector<engine::MaterialPtr> RifleModels::SkinMaterials(int rifle) {
    static const std::array<std::array<glm::u8vec4, 4>, 2> kCamo{{
        {{{62, 74, 42, 255}, {96, 104, 60, 255}, {50, 40, 30, 255}, {140, 130, 90, 255}}},
        {{{196, 170, 120, 255}, {170, 140, 95, 255}, {214, 196, 150, 255}, {140, 110, 75, 255}}},
    }};
    Made& images = made();
    // One image stands for all three: they are filled together and cleared together.
    if (!images.woodland) {
        images.woodland = Camo("WoodlandCamo", kCamo[0], 11);
        images.desert = Camo("DesertCamo", kCamo[1], 23);
        images.gold = Gold();
    }
    std::vector<engine::MaterialPtr> skins;
    skins.push_back(engine::MakeMaterial(std::string(Name(rifle)) + " Factory", FactoryColor(rifle)));
    skins.push_back(engine::MakeMaterial("Woodland", vec4(1), images.woodland));
    skins.push_back(engine::MakeMaterial("Desert", vec4(1), images.desert));
    skins.push_back(engine::MakeMaterial("Gold", vec4(1), images.gold));
    // Has to come straight after the gold push, as it works on whatever is last in the list.
    skins.back()->emission = vec3(0.06f, 0.04f, 0.0f);
    return skins;
}

// PlayerRig looks up the child called Muzzle on the returned node and needs it to be there, so
// that name must stay.
engine::Node& RifleModels::Build(engine::Node& parent, int rifle) {
    engine::Node& model = parent.CreateChild("Model");
    const Made::Parts& parts = PartsOf(rifle);
    const std::vector<engine::MaterialPtr> skins = SkinMaterials(rifle);
    AddPart(model, "Stock", parts.furniture, skins.front(), &skins);
    AddPart(model, "Receiver", parts.receiver, skins.front(), &skins);
    AddPart(model, "Barrel", parts.metal, Metal(), nullptr);
    AddPart(model, "Scope", parts.optics, Metal(), nullptr);

    engine::Node& muzzle = model.CreateChild("Muzzle");
    // A height of 0.025 is the barrel line of the first two rifles; the other two have theirs at
    // 0.02, close enough to share the value.
    muzzle.SetLocalPosition({0, 0.025f, parts.muzzle});
    auto flash = engine::MakeMaterial("MuzzleFlash", vec4(1.0f, 0.8f, 0.4f, 0.9f));
    // A flash gives off light itself, so shading or a cast shadow would make it look like a solid
    // cone.
    flash->unlit = true;
    flash->transparent = true;
    flash->castShadows = false;
    flash->emission = vec3(1.0f, 0.7f, 0.3f);
    muzzle.AddComponent<engine::MeshRenderer>(parts.flash, flash).castShadows = false;
    return model;
}

}  // namespace content
