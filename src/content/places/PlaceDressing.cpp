/*
 * Builds the scenery around one mission: the post's neighbours and foreground, the landmark, the
 * streets and blocks of the chosen kit, the skyline and, at night, the moon. Build makes a Site,
 * Survey measures the view from the post to the targets, and LeaveRoom records the sight lines and
 * the room that people, vehicles and props take; this must come before anything is placed. The
 * builders then offer pieces to Site::Put, which refuses what blocks a lane or stands in something
 * recorded, so a piece may be missing and earlier pieces win over later ones. Sizes, colours and
 * gaps come from Hash on a seed made from the mission number, so a mission draws the same values
 * on each build.
 */
#include "content/places/PlaceDressing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/art/PlaceArt.h"
#include "content/art/SceneryArt.h"
#include "content/places/FiringLanes.h"
#include "content/places/Landmarks.h"
#include "content/places/NightScope.h"
#include "missions/MissionEntry.h"
#include "platform/core/Device.h"
#include "platform/core/Node.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

using art::FacadeStyle;
using art::Model;
using engine::Mesh;
using engine::Node;

// Metres from the player's position up to the eye; Build adds it to get the point the firing lanes
// start from.
constexpr float kEyeHeight = 1.62f;

// Mixes the seed and a draw number into a repeatable value from 0 to 0.9999 in steps of 0.0001.
// The products are meant to wrap, which unsigned arithmetic defines. Equal arguments give equal
// results, so builders use different draw numbers wherever two choices should differ.
float Hash(unsigned seed, unsigned i) {
    unsigned h = seed * 2654435761u + i * 2246822519u + 97u;
    h ^= h >> 15;
    h *= 2654435769u;
    h ^= h >> 13;
    return float(h % 10000u) / 10000.0f;
}

// The upper end is not reached: between 9 and 17 the largest draw is 9 + 8 * 0.9999 = 16.9992.
float Between(unsigned seed, unsigned i, float a, float b) {
    return a + (b - a) * Hash(seed, i);
}

// Turns about the model's own origin first and moves it afterwards. A positive yaw swings +z
// toward +x, so 90 degrees makes a model's front face +x, in step with YawToward.
glm::mat4 At(glm::vec3 position, float yawDegrees = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), {0, 1, 0});
}

struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
    // The slack lets boxes cut into each other a little on the ground: with 0.3, spans of 0 to 4
    // and 3.8 to 8 on x do not count as overlapping, because 3.8 + 0.3 is past 4. Height has no
    // slack, but the test is strict, so a piece resting exactly on another passes.
    bool Overlaps(const Bounds& o, float slack) const {
        return min.x + slack < o.max.x && o.min.x + slack < max.x && min.y < o.max.y && o.min.y < max.y &&
               min.z + slack < o.max.z && o.min.z + slack < max.z;
    }
};

// Takes the world-aligned box round the eight moved corners, so a turned piece gets a box larger
// than itself: a 2 by 2 footprint at 45 degrees measures about 2.83 each way. The reversed
// starting box makes the first corner set both ends.
Bounds BoundsOf(const Mesh& mesh, const glm::mat4& placement) {
    const glm::vec3 lo = mesh.BoundsMin(), hi = mesh.BoundsMax();
    Bounds out{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const glm::vec3 w(placement * glm::vec4(p, 1.0f));
        out.min = glm::min(out.min, w);
        out.max = glm::max(out.max, w);
    }
    return out;
}

// How a piece may be treated by the cost rules.
enum class Tier {
    Post,    // the post's own surroundings: always built
    Target,  // around the targets: always built
    Middle,  // between and beyond: every other one left out at quality 0
    Far,     // skyline, moon: always built (one mesh each)
};

// The hour of a place, from its sky.
struct Hour {
    bool dusk = false;
    bool night = false;
    bool wet = false;  // rain or overcast
    bool lightsOn() const { return dusk || night; }
    float litShare() const { return night ? 0.38f : dusk ? 0.22f : 0.0f; }
};

// What the steps of one place share (cleared when: the place is built).
class Site {
  public:
    // The root and the entry are held by reference and must outlive the Site. The quality level is
    // read once here, so one build thins by one rule throughout. The measured fields keep their
    // defaults until Survey fills them.
    Site(Node& root, const MissionEntry& entry, FiringLanes lanes, Hour hour)
        : root(root),
          entry(entry),
          lanes(std::move(lanes)),
          hour(hour),
          thin(engine::Device::Current().QualityLevel() <= 0) {}

    Node& root;
    const MissionEntry& entry;
    FiringLanes lanes;
    Hour hour;
    bool thin;
    std::vector<Bounds> occupied;  // authored blocks, vehicles, people and placed buildings
    glm::vec3 post{0.0f};          // the post's roof, under the player
    glm::vec3 focus{0.0f};         // the middle of the targets
    // Unit vectors on the ground, stored as world x and z, so their y component is world z.
    glm::vec2 forward{0, -1}, right{1, 0};
    float distance = 100.0f;     // from the post to the focus, on the ground
    glm::vec2 postSize{12, 12};  // the post building's footprint
    unsigned seed = 1;
    // Counts the pieces really built; it numbers the node names, varies the facade seeds and is
    // what Build returns.
    int placed = 0;
    // Advances only at quality 0, and only for middle pieces that passed the other tests.
    int middle = 0;

    // A point `along` metres toward the targets and `across` to their right, on the ground.
    glm::vec3 W(float along, float across, float y = 0.0f) const {
        // With the post at the origin and the view down -z, 10 along and 3 across is x = 3, z =
        // -10. The height is passed through unchanged, not added to the post's.
        const glm::vec2 p = glm::vec2(post.x, post.z) + forward * along + right * across;
        return {p.x, y, p.y};
    }
    // The yaw that turns a model's front (+z) to face along `direction` (ground plane).
    static float YawToward(glm::vec2 direction) { return glm::degrees(std::atan2(direction.x, direction.y)); }
    float FacingPost() const { return YawToward(-forward); }
    // A side of 1 is right of the axis and -1 left of it. On the right of a view down -z this
    // gives -90 degrees, which turns the front to -x, back toward the street.
    float FacingAxis(float side) const { return YawToward(-right * side); }

    // Places a model unless it would block a lane, stand in something authored, or (at quality
    // 0, in the middle ground) be one of the pieces left out. `solid` sizes a collider standing
    // on the origin; `flat` pieces lie on the ground and block nothing.
    Node* Put(const std::string& name, Model model, glm::vec3 at, float yaw, Tier tier,
              glm::vec3 solid = glm::vec3(0.0f), bool flat = false) {
        // A model that has only a pool counts as empty here and is not placed.
        if (model.body.Empty() && model.glow.Empty()) {
            return nullptr;
        }
        const glm::mat4 placement = At(at, yaw);
        // Only the body is measured when there is one, so a glow or pool reaching past it is not
        // tested against lanes or neighbours.
        const Bounds bounds = BoundsOf(model.body.Empty() ? model.glow : model.body, placement);
        if (!flat) {
            if (lanes.Blocks(bounds.min, bounds.max)) {
                return nullptr;
            }
            for (const Bounds& taken : occupied) {
                if (bounds.Overlaps(taken, 0.3f)) {
                    return nullptr;
                }
            }
        }
        // Comes after the lane and room tests, so the count alternates over pieces that would
        // really stand: the first is kept, the second dropped, the third kept. Counting refused
        // pieces too would leave uneven gaps.
        if (tier == Tier::Middle && thin && (middle++ % 2 == 1)) {
            return nullptr;
        }
        // Post and target pieces without a collider do not claim room. That lets small things
        // stand close together or touch, like a flag on its pole, but it also means later pieces
        // are not kept out of them.
        if (solid != glm::vec3(0.0f) || tier == Tier::Middle) {
            occupied.push_back(bounds);
        }
        // The running number keeps names apart when a builder places the same kind of piece many
        // times.
        Node& node = root.CreateChild(name + std::to_string(placed++));
        node.SetLocalPosition(at);
        node.SetLocalEulerAngles({0, yaw, 0});
        if (!model.body.Empty()) {
            art::Draw(node, std::move(model.body), name);
        }
        if (!model.glow.Empty()) {
            AddLit(node, std::move(model.glow), name + "Glow", false);
        }
        if (!model.pool.Empty()) {
            AddLit(node, std::move(model.pool), name + "Pool", true);
        }
        if (solid != glm::vec3(0.0f)) {
            art::MakeSolid(node, solid);
        }
        return &node;
    }
    // For plain meshes: no collider and no glow, but still tested against lanes and claimed room
    // like other standing pieces.
    Node* Put(const std::string& name, Mesh mesh, glm::vec3 at, float yaw, Tier tier) {
        Model model;
        model.body = std::move(mesh);
        return Put(name, std::move(model), at, yaw, tier);
    }
    // A sheet 2 cm thick, raised by half of that so its underside lies at the given height. It
    // goes in as a flat piece, so it skips the lane and room tests and claims no room, and things
    // can be placed on it afterwards.
    Node* Ground(const std::string& name, glm::vec2 size, glm::vec4 colour, glm::vec3 at, float yaw) {
        Model model;
        model.body = Mesh::Box({size.x, 0.02f, size.y}, colour);
        model.body.Transform(At({0, 0.01f, 0}));
        return Put(name, std::move(model), at, yaw, Tier::Far, glm::vec3(0.0f), true);
    }

    // A building facing `yaw`. Near the targets it is solid, so a shot that misses chips its
    // wall; farther off no shot goes, and a collider there would only cost the physics.
    Node* Building(const std::string& name, const art::FacadeSheet& sheet, glm::vec3 at, float yaw,
                   Tier tier) {
        art::FacadeSheet lit = sheet;
        // The hour sets the least share of lit windows; a sheet that asks for more keeps its own.
        lit.litShare = std::max(sheet.litShare, hour.litShare());
        // Mixing in the count gives neighbouring buildings of the same mission different seeds,
        // even when their size and colour agree.
        lit.seed = seed * 131u + unsigned(placed);
        const float fromPost = glm::length(glm::vec2(at.x - post.x, at.z - post.z));
        // Buildings round the post and the targets are always detailed. In the middle ground,
        // detail needs a quality above 0 and a place within kDetailReach of the post.
        lit.detailed = tier != Tier::Middle || (!thin && fromPost < kDetailReach);
        const bool solid = NearTargets(at, kSolidReach);
        Node* node = Put(name, art::Facade(lit), at, yaw, tier, solid ? sheet.size : glm::vec3(0.0f));
        // Put claims room only for solid or middle pieces, so a post building far from the targets
        // would go unrecorded and later pieces could stand inside it. The box is centred, hence
        // the lift by half its height.
        if (node && !solid && tier != Tier::Middle) {
            occupied.push_back(
                BoundsOf(Mesh::Box(sheet.size), At(at + glm::vec3(0, sheet.size.y / 2, 0), yaw)));
        }
        return node;
    }
    static constexpr float kSolidReach = 90.0f;
    // Measured from the post, where the viewer stands, while kSolidReach is measured from the
    // middle of the targets.
    static constexpr float kDetailReach = 110.0f;

    bool NearTargets(glm::vec3 p, float reach) const {
        return glm::length(glm::vec2(p.x - focus.x, p.z - focus.z)) < reach;
    }
    // The post is tested first and wins where both circles meet. With the targets 100 m out, a
    // point on the axis at 20 m is Post, at 50 m Middle and at 70 m Target, since it is 30 m from
    // the focus.
    Tier TierAt(glm::vec3 p) const {
        if (glm::length(glm::vec2(p.x - post.x, p.z - post.z)) < 25.0f) {
            return Tier::Post;
        }
        return NearTargets(p, 35.0f) ? Tier::Target : Tier::Middle;
    }

  private:
    // Used for glows and pools. The unlit material keeps its colour whatever the sun does, and
    // shadows are switched off on both the material and the renderer, so a lit window or lamp
    // throws none.
    static void AddLit(Node& node, Mesh mesh, const std::string& name, bool seeThrough) {
        mesh.MakeFlat();
        auto material = engine::MakeMaterial(name);
        material->unlit = true;
        material->castShadows = false;
        material->transparent = seeThrough;
        auto& renderer =
            node.AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), material);
        renderer.castShadows = false;
    }
};

// ---- palettes ----

struct Palette {
    std::vector<glm::vec4> walls;
    FacadeStyle flank = FacadeStyle::Block;
    FacadeStyle backdrop = FacadeStyle::Tower;
    // Metres, with the lowest in x and the highest in y; Flanks and Backdrop draw each building's
    // height between them.
    glm::vec2 flankHeight{10, 22};
    glm::vec2 backdropHeight{24, 50};
};

const std::vector<glm::vec4> kWarmWalls{{0.86f, 0.78f, 0.64f, 1}, {0.74f, 0.52f, 0.4f, 1},
                                        {0.9f, 0.86f, 0.78f, 1},  {0.66f, 0.62f, 0.56f, 1},
                                        {0.8f, 0.66f, 0.48f, 1},  {0.62f, 0.42f, 0.34f, 1}};
const std::vector<glm::vec4> kCoolWalls{{0.7f, 0.72f, 0.74f, 1},
                                        {0.56f, 0.6f, 0.66f, 1},
                                        {0.82f, 0.82f, 0.8f, 1},
                                        {0.44f, 0.48f, 0.52f, 1},
                                        {0.64f, 0.66f, 0.62f, 1}};
const std::vector<glm::vec4> kIndustrialWalls{
    {0.5f, 0.52f, 0.5f, 1}, {0.62f, 0.5f, 0.38f, 1}, {0.38f, 0.44f, 0.5f, 1}, {0.66f, 0.64f, 0.58f, 1}};

// The colours of the places a briefing sends the player to by name, each its own.
const std::vector<glm::vec4> kSeasideWalls{{0.8f, 0.45f, 0.3f, 1},
                                           {0.95f, 0.84f, 0.52f, 1},
                                           {0.93f, 0.64f, 0.52f, 1},
                                           {0.85f, 0.62f, 0.32f, 1},
                                           {0.86f, 0.9f, 0.92f, 1}};
const std::vector<glm::vec4> kGrandWalls{
    {0.84f, 0.72f, 0.52f, 1}, {0.62f, 0.3f, 0.24f, 1}, {0.92f, 0.88f, 0.78f, 1}, {0.3f, 0.4f, 0.35f, 1}};
const std::vector<glm::vec4> kGraniteWalls{
    {0.28f, 0.3f, 0.34f, 1}, {0.36f, 0.42f, 0.52f, 1}, {0.18f, 0.22f, 0.28f, 1}, {0.74f, 0.66f, 0.5f, 1}};
const std::vector<glm::vec4> kTransitWalls{
    {0.74f, 0.72f, 0.68f, 1}, {0.3f, 0.52f, 0.56f, 1}, {0.74f, 0.46f, 0.32f, 1}, {0.88f, 0.78f, 0.42f, 1}};
const std::vector<glm::vec4> kGlassWalls{
    {0.45f, 0.62f, 0.78f, 1}, {0.82f, 0.86f, 0.9f, 1}, {0.3f, 0.42f, 0.55f, 1}, {0.6f, 0.75f, 0.82f, 1}};
const std::vector<glm::vec4> kNeonWalls{
    {0.42f, 0.26f, 0.56f, 1}, {0.16f, 0.4f, 0.48f, 1}, {0.52f, 0.22f, 0.4f, 1}, {0.28f, 0.28f, 0.5f, 1}};
const std::vector<glm::vec4> kSiteWalls{
    {0.72f, 0.5f, 0.36f, 1}, {0.82f, 0.74f, 0.6f, 1}, {0.55f, 0.4f, 0.3f, 1}, {0.9f, 0.82f, 0.66f, 1}};
const std::vector<glm::vec4> kBrickWalls{
    {0.6f, 0.28f, 0.22f, 1}, {0.46f, 0.22f, 0.2f, 1}, {0.9f, 0.88f, 0.82f, 1}, {0.52f, 0.36f, 0.28f, 1}};

// The list must not be empty, since its size is the divisor. A draw of 0.5 from five colours gives
// 2.5 and so entry 2. Adding or removing a colour changes which one existing missions get.
glm::vec4 Pick(const std::vector<glm::vec4>& colours, unsigned seed, unsigned i) {
    return colours[unsigned(Hash(seed, i) * float(colours.size())) % colours.size()];
}

// Some builders index this list directly instead of through Pick; Bridge uses entries 1 to 3
// without wrapping, so keep at least four.
const std::vector<glm::vec4> kPaints{{0.7f, 0.1f, 0.1f, 1},  {0.15f, 0.3f, 0.6f, 1},  {0.85f, 0.85f, 0.8f, 1},
                                     {0.1f, 0.1f, 0.12f, 1}, {0.5f, 0.52f, 0.55f, 1}, {0.2f, 0.42f, 0.28f, 1},
                                     {0.9f, 0.75f, 0.2f, 1}};

// ---- what every place has ----

// Rows of buildings down both sides of the view, from `from` to `to` metres out, `offset` from the axis.
void Flanks(Site& site, const Palette& palette, float from, float to, float offset) {
    // Nothing is built when `to` is not beyond `from`, which a kit that subtracts from a short
    // distance can bring about.
    for (float side : {-1.0f, 1.0f}) {
        float along = from;
        // The right side starts its draws at 500, so it does not mirror the left. Each building
        // uses six draws and steps by seven.
        unsigned i = side < 0 ? 0u : 500u;
        while (along < to) {
            const float width = Between(site.seed, i, 9, 17);
            const float depth = Between(site.seed, i + 1, 10, 15);
            const float height = Between(site.seed, i + 2, palette.flankHeight.x, palette.flankHeight.y);
            // Keeps the front wall at least `offset` from the axis. With an offset of 9.5, a depth
            // of 12 and a setback of 1 the centre lies 16.5 m out and the front 10.5 m out.
            const float across = side * (offset + depth / 2 + Between(site.seed, i + 3, 0, 3));
            art::FacadeSheet sheet{
                {width, height, depth}, Pick(palette.walls, site.seed, i + 4), palette.flank};
            const glm::vec3 at = site.W(along + width / 2, across);
            site.Building("Facade", sheet, at, site.FacingAxis(side), site.TierAt(at));
            // Moves on even when the building was refused, so a blocked plot stays an open gap and
            // the rest of the row keeps its places. The last building may run past `to`.
            along += width + Between(site.seed, i + 5, 0.5f, 4.0f);
            i += 7;
        }
    }
}

// A row of taller buildings across the view behind the targets, so they stand against walls and
// windows rather than an empty horizon.
void Backdrop(Site& site, const Palette& palette, float behind, float spread) {
    unsigned i = 900;
    // `across` is advanced in the body by the width just drawn, while the header only moves the
    // draw number. The last building may reach past the spread.
    for (float across = -spread; across < spread; i += 7) {
        const float width = Between(site.seed, i, 14, 26);
        const float height = Between(site.seed, i + 1, palette.backdropHeight.x, palette.backdropHeight.y);
        art::FacadeSheet sheet{{width, height, 14}, Pick(palette.walls, site.seed, i + 2), palette.backdrop};
        // This is the centre of a block 14 m deep, so its front stands 7 m nearer. With `behind`
        // at 28 the fronts are 21 to 33 m past the targets.
        const glm::vec3 at =
            site.W(site.distance + behind + Between(site.seed, i + 3, 0, 12), across + width / 2);
        // Middle even though it stands close behind the targets: at quality 0 every other one that
        // fits goes, and each one built claims its room. Those within kSolidReach still get a
        // collider to take missed shots.
        site.Building("Backdrop", sheet, at, site.FacingPost(), Tier::Middle);
        across += width + Between(site.seed, i + 4, 1, 5);
    }
}

// A street down the axis from the post: road, kerbs, cars along both kerbs, lamps and trees.
void NearStreet(Site& site, float to, float halfWidth, bool trees) {
    // The road begins under the post, so the sheets are centred half their length out.
    const float length = to;
    site.Ground("Road", {halfWidth * 2, length}, art::Palette::kAsphalt, site.W(length / 2, 0),
                site.FacingPost());
    for (float side : {-1.0f, 1.0f}) {
        site.Ground("Pavement", {3.5f, length}, art::Palette::kPavement,
                    site.W(length / 2, side * (halfWidth + 1.75f)), site.FacingPost());
    }
    unsigned i = 300;
    for (float along = 14; along < to; along += 8.0f, i += 3) {
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 at = site.W(along, side * (halfWidth - 1.2f));
            // About six slots in ten hold a car. The slots are 8 m apart, 1.2 m inside the kerb,
            // and cars on the right are turned round so the two sides face opposite ways.
            if (Hash(site.seed, i + (side > 0 ? 1u : 0u)) < 0.6f) {
                site.Put("ParkedCar", art::ParkedCar(Pick(kPaints, site.seed, i + 2 + (side > 0 ? 5u : 0u))),
                         at, site.FacingPost() + (side > 0 ? 180.0f : 0.0f), site.TierAt(at));
            }
        }
    }
    // Lamps and trees swap places across the road: in the first pass the left lamp and right tree
    // stand at 12 m, the right lamp and left tree at 23 m. Because of that 11 m shift the last
    // pair can stand beyond `to`.
    for (float along = 12; along < to; along += 22.0f) {
        for (float side : {-1.0f, 1.0f}) {
            const glm::vec3 lampAt = site.W(along + (side > 0 ? 11.0f : 0.0f), side * (halfWidth + 0.5f));
            site.Put("Lamp", art::Lamp(6.0f, site.hour.lightsOn()), lampAt, site.FacingAxis(side),
                     site.TierAt(lampAt));
            if (trees) {
                const glm::vec3 treeAt = site.W(along + (side > 0 ? 0.0f : 11.0f), side * (halfWidth + 2.5f));
                site.Put("Tree", art::Tree(Between(site.seed, unsigned(along), 5, 8), false), treeAt, 0,
                         site.TierAt(treeAt));
            }
        }
    }
}

// People standing about in small groups: the life of a street, a square, a stand.
void Groups(Site& site, int groups, float around, float spread, unsigned salt) {
    // The salt gives a caller its own run of draws, with the angles at salt + g and the reaches 40
    // further on, so it should stay below 40 groups. Reach runs from `around` to `around +
    // spread`: the market's 6 and 22 put its groups 6 to 28 m from the focus. Groups hold three to
    // six people and stand at ground level.
    for (int g = 0; g < groups; ++g) {
        const float angle = glm::two_pi<float>() * Hash(site.seed, salt + unsigned(g));
        const float reach = around + spread * Hash(site.seed, salt + 40u + unsigned(g));
        const glm::vec3 at = site.focus + glm::vec3(std::sin(angle) * reach, 0, std::cos(angle) * reach);
        site.Put("Crowd", art::Crowd(3 + g % 4, 1.6f, site.seed + unsigned(g)), glm::vec3(at.x, 0, at.z), 0,
                 Tier::Target);
    }
}

// ---- the post ----

// The buildings either side of the post stand a little forward of it, so the view opens between
// their roofs.
void Neighbours(Site& site) {
    // Laid out on the world axes, not on the site's forward vector: the post building's front is
    // taken to face -z, half a metre ahead of the player.
    const float h = site.post.y;
    const float front = site.post.z - 0.5f;
    struct Side {
        float side, width, height, forward;
    };
    // Heights follow the post's roof: at 20 m the left roof is at 18.5 and the right one at 20.8.
    // The 4 m floor below keeps a building beside a low post from shrinking to nothing.
    const Side sides[] = {{-1, 12, h - 1.5f, 7.0f}, {1, 10, h + 0.8f, 4.5f}};
    for (const Side& s : sides) {
        art::FacadeSheet sheet{{s.width, std::max(4.0f, s.height), 12.0f + s.forward},
                               Pick(kWarmWalls, site.seed, unsigned(s.side + 5)),
                               FacadeStyle::Block};
        // The depth includes the forward step, so the front comes out by that much while the back
        // stays 12 m behind the post's front line. A 0.3 m gap separates each one from the post
        // building.
        const glm::vec3 at{site.post.x + s.side * (site.postSize.x / 2 + s.width / 2 + 0.3f), 0,
                           front - s.forward + sheet.size.z / 2};
        site.Building("Neighbour", sheet, at, 180.0f, Tier::Post);
    }
}

// Lifts the box so its foot is at y = 0; callers therefore give the point a bar stands on, not its
// centre.
Mesh Bar(glm::vec3 size, glm::vec4 colour) {
    Mesh bar = Mesh::Box(size, colour);
    bar.Transform(At({0, size.y / 2, 0}));
    return bar;
}

// Dresses the edge the player looks over, on the world axes with the view toward -z. These are
// post pieces without colliders, so they may touch each other, but they still go through Put: one
// that crosses a firing lane, or reaches too far into a neighbour placed just before, is left out.
void Foreground(Site& site, SceneryForeground kind) {
    const float h = site.post.y;
    const glm::vec3 edge{site.post.x, h, site.post.z - 0.5f};
    const glm::vec4 stone = art::Palette::kConcrete;
    const glm::vec4 trim = glm::mix(stone, glm::vec4(1), 0.25f);
    auto put = [&](const char* name, Mesh mesh, glm::vec3 at) {
        site.Put(name, std::move(mesh), at, 0, Tier::Post);
    };
    if (kind == SceneryForeground::Window) {
        // A loggia: the sniper looks out between its walls, over its sill, under its lintel.
        const float depth = 2.0f;
        for (float x : {-1.8f, 1.8f}) {
            put("Jamb", Bar({0.5f, 3.2f, depth}, glm::vec4(0.78f, 0.72f, 0.62f, 1)),
                edge + glm::vec3(x, -0.3f, -depth / 2));
        }
        // Its underside is 2.3 m above the post's floor and the sill's top is at 0.9, so the eye
        // at 1.62 m looks out between them.
        put("Lintel", Bar({4.1f, 0.7f, 0.5f}, glm::vec4(0.78f, 0.72f, 0.62f, 1)),
            edge + glm::vec3(0, 2.3f, -depth + 0.25f));
        // In three lengths because Put drops a whole piece when a lane crosses it; one blocked
        // length then leaves the others standing. The rails, gutters and parapets below are
        // divided in the same way.
        for (float x : {-1.05f, 0.0f, 1.05f}) {
            put("Sill", Bar({1.05f, 0.9f, 0.4f}, trim), edge + glm::vec3(x, 0.0f, -depth + 0.2f));
        }
        put("Curtain", Bar({0.6f, 2.1f, 0.12f}, glm::vec4(0.55f, 0.16f, 0.16f, 1)),
            edge + glm::vec3(-1.3f, 0.2f, -0.4f));
        put("Floor", Bar({3.6f, 0.1f, depth}, art::Palette::kWood), edge + glm::vec3(0, -0.1f, -depth / 2));
    } else if (kind == SceneryForeground::Balcony) {
        const float depth = 2.2f;
        put("Slab", Bar({6.0f, 0.25f, depth}, stone), edge + glm::vec3(0, -0.25f, -depth / 2));
        // The limit is a hair above 2.7 because the steps of 1.35 add up in floating point; with
        // an exact limit, rounding could lose the fifth rail.
        for (float x = -2.7f; x <= 2.71f; x += 1.35f) {
            put("Rail", Bar({1.3f, 0.07f, 0.07f}, art::Palette::kMetal),
                edge + glm::vec3(x, 0.95f, -depth + 0.05f));
            put("Baluster", Bar({0.06f, 0.95f, 0.06f}, art::Palette::kMetal),
                edge + glm::vec3(x - 0.65f, 0, -depth + 0.05f));
        }
        put("Pot", Bar({0.5f, 0.45f, 0.5f}, art::Palette::kBrick), edge + glm::vec3(-2.4f, 0, -1.4f));
        // Stands on the pot, whose height is 0.45.
        site.Put("Plant", art::Tree(1.3f, false), edge + glm::vec3(-2.4f, 0.45f, -1.4f), 0, Tier::Post);
        put("Chair", Bar({0.5f, 0.45f, 0.5f}, art::Palette::kWood), edge + glm::vec3(2.3f, 0, -1.0f));
    } else if (kind == SceneryForeground::Ledge) {
        put("Ledge", Bar({12.0f, 0.25f, 1.4f}, stone), edge + glm::vec3(0, -0.25f, -0.7f));
        for (float x : {-4.5f, -1.5f, 1.5f, 4.5f}) {
            put("Gutter", Bar({3.0f, 0.22f, 0.25f}, art::Palette::kMetal), edge + glm::vec3(x, 0, -1.35f));
        }
        put("Chimney", Bar({0.9f, 2.4f, 0.9f}, art::Palette::kBrick), edge + glm::vec3(-2.8f, 0, -1.5f));
        put("Dish", Bar({0.9f, 0.9f, 0.15f}, trim), edge + glm::vec3(2.9f, 0.9f, -1.6f));
        put("DishArm", Bar({0.08f, 0.9f, 0.08f}, art::Palette::kMetal), edge + glm::vec3(2.9f, 0, -1.6f));
    } else {
        // A roof terrace in front of the post, behind a low parapet.
        const float depth = 2.6f;
        // Sunk by its own thickness so its top is level with the post's roof.
        put("Terrace", Bar({12.0f, 0.3f, depth}, glm::vec4(0.5f, 0.48f, 0.46f, 1)),
            edge + glm::vec3(0, -0.3f, -depth / 2));
        for (float x : {-4.0f, 0.0f, 4.0f}) {
            put("Parapet", Bar({4.0f, 0.45f, 0.35f}, stone), edge + glm::vec3(x, 0, -depth + 0.17f));
            // 0.45 is the height of the parapet, so the coping lies on top of it; change the two
            // together.
            put("Coping", Bar({4.0f, 0.08f, 0.5f}, trim), edge + glm::vec3(x, 0.45f, -depth + 0.17f));
        }
        for (float x : {-2.7f, 2.7f}) {
            put("Pier", Bar({0.55f, 1.2f, 0.55f}, stone), edge + glm::vec3(x, 0, -depth + 0.2f));
        }
        put("Vent", Bar({1.2f, 0.8f, 0.8f}, glm::vec4(0.72f, 0.74f, 0.74f, 1)),
            edge + glm::vec3(-2.2f, 0, -1.0f));
        put("Aerial", Bar({0.06f, 3.5f, 0.06f}, art::Palette::kMetal), edge + glm::vec3(2.2f, 0, -0.9f));
    }
}

// ---- the far horizon ----

void Skyline(Site& site, ScenerySkyline style) {
    glm::vec4 tint{0.62f, 0.65f, 0.7f, 1};
    // Night is asked first, then dusk, then wet; a clear day keeps the pale tint above.
    if (site.hour.night) {
        tint = {0.035f, 0.04f, 0.06f, 1};
    } else if (site.hour.dusk) {
        tint = {0.3f, 0.24f, 0.32f, 1};
    } else if (site.hour.wet) {
        tint = {0.46f, 0.48f, 0.52f, 1};
    }
    // The whole ring is merged into one body and one glow, so the horizon is a single piece
    // however many blocks it has.
    Mesh body, glow;
    constexpr int kBlocks = 44;
    for (int b = 0; b < kBlocks; ++b) {
        // Each block gets one of 44 equal slices of the circle and a random place inside it, so
        // the ring goes all the way round without large holes. Angle 0 is toward -z.
        const float angle = glm::two_pi<float>() * (float(b) + Hash(site.seed, unsigned(b))) / float(kBlocks);
        const float radius = Between(site.seed, unsigned(b + 60), 430, 520);
        const glm::vec3 at = site.W(0, 0) + glm::vec3(std::sin(angle) * radius, 0, -std::cos(angle) * radius);
        const float r = Hash(site.seed, unsigned(b + 120));
        glm::vec3 size{Between(site.seed, unsigned(b + 180), 20, 45), 0, 20};
        Mesh piece;
        if (style == ScenerySkyline::City) {
            // Squaring the draw makes low blocks common and towers rare: 0.5 gives 62.5 m, where a
            // straight scale would give 85.
            size.y = 40 + 90 * r * r;
            size.x *= 0.8f;
            piece = Mesh::Box(size, tint * (0.85f + 0.3f * r));
        } else if (style == ScenerySkyline::Town) {
            size.y = 10 + 18 * r;
            piece = Mesh::Box(size, tint * (0.9f + 0.2f * r));
            // Reads from right to left: the box is halved in width, tipped 45 degrees and then
            // centred on the top of the block, so its lower part is buried and the upper part
            // shows as a roof.
            piece.Merge(Mesh::Box({size.x * 0.9f, 6, size.z * 0.7f}, tint * 0.8f),
                        glm::rotate(At({0, size.y / 2, 0}), glm::radians(45.0f), {0, 0, 1}) *
                            glm::scale(glm::mat4(1.0f), {0.5f, 1.0f, 1.0f}));
            if (b % 11 == 3) {
                piece.Merge(Mesh::Cone(4, 30, 6, tint * 0.85f), At({0, size.y / 2 + 15, 0}));
            }
        } else if (style == ScenerySkyline::Harbour) {
            size.y = 8 + 10 * r;
            size.x *= 1.6f;
            piece = Mesh::Box(size, tint * (0.9f + 0.2f * r));
            if (b % 4 == 0) {
                piece.Merge(Mesh::Box({3, 45, 3}, tint * 0.8f), At({0, 22, 0}));
                piece.Merge(Mesh::Box({3, 3, 40}, tint * 0.8f), At({0, 44, 10}));
            }
        } else if (style == ScenerySkyline::Industrial) {
            size.y = 10 + 14 * r;
            size.x *= 1.4f;
            piece = Mesh::Box(size, tint * (0.9f + 0.2f * r));
            if (b % 3 == 0) {
                // The piece is lifted by half its height further down, so that half is taken off
                // here: a 60 m chimney centred at 30 ends up running from the ground to 60 m. The
                // tank below is set the same way.
                piece.Merge(Mesh::Cylinder(2.5f, 60, 8, tint * 0.8f),
                            At({size.x * 0.3f, 30 - size.y / 2, 0}));
            } else if (b % 5 == 1) {
                piece.Merge(Mesh::Cylinder(12, 22, 12, tint * 0.9f), At({0, 11 - size.y / 2, 0}));
            }
        } else {
            size.y = 25 + 20 * r;
            piece = Mesh::Sphere(
                1.0f, 10, 5,
                glm::mix(tint, glm::vec4(0.35f, 0.45f, 0.35f, 1), site.hour.night ? 0.0f : 0.35f));
            piece.Transform(glm::scale(glm::mat4(1.0f), {size.x * 2.2f, size.y, 40}));
            if (b % 6 == 0) {
                piece.Merge(Mesh::Box({18, 60, 18}, tint), At({0, 30, 0}));
            }
        }
        // Blocks are built centred on the origin and must be raised to stand on the ground. Hills
        // stay as they are, with the lower half of the sphere under the ground and size.y as their
        // height above it.
        if (style != ScenerySkyline::Hills) {
            piece.Transform(At({0, size.y / 2, 0}));
        }
        // The yaw turns the block's +z inward to the post, the side that gets the lit windows.
        const glm::mat4 place = At(at, glm::degrees(-angle));
        body.Merge(piece, place);
        if (site.hour.lightsOn() && style != ScenerySkyline::Hills) {
            for (int l = 0; l < 6; ++l) {
                // Keeps the windows within 40 percent of the width either side of the middle,
                // clear of the block's edges. The height is counted from the ground, because
                // `place` does not include the lift given to the block.
                const float x = (Hash(site.seed, unsigned(b * 13 + l)) - 0.5f) * size.x * 0.8f;
                const float y = Hash(site.seed, unsigned(b * 17 + l)) * size.y * 0.9f + 2;
                // Half a kilometre off, a window is its lit face alone.
                glow.Merge(Mesh::Pane({1.6f, 1.4f}, glm::vec4(1.0f, 0.8f, 0.45f, 1)),
                           place * At({x, y, size.z / 2 + 0.55f}));
            }
        }
    }
    Model model;
    model.body = std::move(body);
    model.glow = std::move(glow);
    // Has to be flat: the box round the whole ring takes in the entire place, so the lane and room
    // tests would refuse it, and recording it would shut out later pieces.
    site.Put("Skyline", std::move(model), glm::vec3(0), 0, Tier::Far, glm::vec3(0.0f), true);
}

void Moon(Site& site) {
    // The moon hangs 28 degrees to the right of the view and, with a rise of 0.27 per unit of
    // ground, about 15 degrees above the horizontal.
    const float yaw = glm::radians(28.0f);
    const glm::vec2 across = site.forward * std::cos(yaw) + site.right * std::sin(yaw);
    const glm::vec3 dir = glm::normalize(glm::vec3(across.x, 0.27f, across.y));
    const glm::vec3 eye = site.lanes.eye();
    Model moon;
    moon.glow = art::Moon(9.0f);
    // 360 m from the eye puts it nearer than the skyline ring, which starts at 430, so the ring
    // does not cover it. Flat skips the placement tests.
    site.Put("Moon", std::move(moon), eye + dir * 360.0f, Site::YawToward(-across), Tier::Far,
             glm::vec3(0.0f), true);
}

// ---- the kits ----

void StreetKit(Site& site, const Palette& palette, float halfWidth, bool trees) {
    // The street goes in first, so its middle-ground cars, lamps and trees have claimed their room
    // and a facade that runs into one is left out. The flanks start at the pavement's outer edge:
    // a half width of 6 plus 3.5 m of pavement gives 9.5.
    NearStreet(site, site.distance + 30, halfWidth, trees);
    Flanks(site, palette, 10, site.distance + 40, halfWidth + 3.5f);
    Backdrop(site, palette, 28, 90);
}

void Street(Site& site) {
    Palette houses{kWarmWalls, FacadeStyle::House, FacadeStyle::Block, {7, 11}, {12, 20}};
    StreetKit(site, houses, 6.0f, true);
    for (int i = 0; i < 6; ++i) {
        // House fronts stand 9.5 to 12.5 m from the axis, so a hedge at 10.5 is dropped where the
        // house behind it comes too far forward.
        const glm::vec3 at = site.W(20 + 12.0f * float(i), (i % 2 ? 1.0f : -1.0f) * 10.5f);
        site.Put("Hedge", art::Hedge(5.0f), at, site.FacingAxis(i % 2 ? 1.0f : -1.0f), site.TierAt(at));
    }
    Groups(site, 2, 14, 10, 11);
}

void Rooftops(Site& site) {
    Palette tall{kCoolWalls, FacadeStyle::Block, FacadeStyle::Tower, {16, 34}, {30, 60}};
    Flanks(site, tall, 10, site.distance + 40, 14);
    Backdrop(site, tall, 30, 100);
    NearStreet(site, site.distance - 10, 6.0f, false);
    for (int i = 0; i < 4; ++i) {
        // Offsets from the focus run along world x and z here and in the other kits, not along the
        // view. A row in x therefore lies across the view only when the post looks roughly down
        // the z axis.
        const glm::vec3 at = site.focus + glm::vec3(-9 + 6.0f * float(i), 0, -5.0f);
        // The roof height is a fixed 20 m, not read from the mission's blocks.
        site.Put("RoofClutter", art::RoofClutter(4, 3, site.seed + unsigned(i)), glm::vec3(at.x, 20.0f, at.z),
                 site.FacingPost(), Tier::Target);
    }
}

void Market(Site& site) {
    Palette square{kWarmWalls, FacadeStyle::Block, FacadeStyle::Block, {10, 16}, {14, 24}};
    Flanks(site, square, 12, site.distance + 40, 26);
    Backdrop(site, square, 30, 90);
    site.Ground("Paving", {60, 60}, glm::vec4(0.66f, 0.6f, 0.5f, 1), site.focus, 0);
    static constexpr glm::vec4 kStripes[] = {
        {0.78f, 0.2f, 0.18f, 1}, {0.2f, 0.42f, 0.7f, 1}, {0.2f, 0.55f, 0.3f, 1}, {0.9f, 0.6f, 0.15f, 1}};
    int s = 0;
    for (float z = -22; z <= 22; z += 5.5f) {
        for (float x = -22; x <= 22; x += 5.0f, ++s) {
            if (Hash(site.seed, unsigned(s)) < 0.45f) {
                // The slot number advances in the loop header, so an empty slot still uses one up
                // and the draws for the other slots do not depend on it.
                continue;
            }
            const glm::vec3 at = site.focus + glm::vec3(x, 0, z);
            site.Put("Stall", art::Stall(kStripes[s % 4], site.seed + unsigned(s)), glm::vec3(at.x, 0, at.z),
                     site.FacingPost() + (s % 3 == 0 ? 180.0f : 0.0f), Tier::Target);
        }
    }
    Groups(site, 10, 6, 22, 21);
    // Stops 30 m short of the focus, which is half the paving's width, so the road ends about
    // where the square begins.
    NearStreet(site, site.distance - 30, 5.0f, true);
}

void Cafe(Site& site) {
    Palette street{kSeasideWalls, FacadeStyle::Block, FacadeStyle::Block, {10, 18}, {16, 28}};
    StreetKit(site, street, 6.0f, true);
    static constexpr glm::vec4 kCanvas[] = {
        {0.85f, 0.85f, 0.8f, 1}, {0.2f, 0.45f, 0.35f, 1}, {0.75f, 0.2f, 0.2f, 1}};
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(-16 + 3.6f * float(i), 0, (i % 2) ? -3.5f : 3.0f);
        site.Put("Parasol", art::Parasol(kCanvas[i % 3]), glm::vec3(at.x, 0, at.z), 0, Tier::Target);
    }
    Groups(site, 4, 10, 12, 31);
}

void Hotel(Site& site) {
    Palette grand{kGrandWalls, FacadeStyle::Block, FacadeStyle::Tower, {14, 26}, {30, 55}};
    StreetKit(site, grand, 7.0f, true);
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(-13 + 5.2f * float(i), 0, -6.5f);
        site.Put("Flagpole", Bar({0.12f, 9.0f, 0.12f}, art::Palette::kMetal), glm::vec3(at.x, 0, at.z), 0,
                 Tier::Target);
        // The flag is 1.4 m wide and centred 0.7 to the side, so its edge meets the pole. It hangs
        // from 7.8 to 8.7 m, just under the top at 9.
        site.Put("Flag", Bar({1.4f, 0.9f, 0.05f}, kPaints[unsigned(i) % kPaints.size()]),
                 glm::vec3(at.x + 0.7f, 7.8f, at.z), 0, Tier::Target);
    }
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(14 + 5.0f * float(i), 0, 4.5f);
        site.Put("Taxi", art::ParkedCar(glm::vec4(0.95f, 0.78f, 0.15f, 1)), at, 90.0f, Tier::Target);
    }
    Groups(site, 3, 12, 8, 41);
}

void Bank(Site& site) {
    Palette city{kGraniteWalls, FacadeStyle::Block, FacadeStyle::Tower, {14, 28}, {30, 60}};
    StreetKit(site, city, 7.0f, false);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(-22 + 14.0f * float(i), 0, 12.0f);
        site.Put("Cordon", art::Cordon(6), at, 0, Tier::Target);
    }
    Groups(site, 3, 22, 6, 51);
}

void CarPark(Site& site) {
    Palette edge{kIndustrialWalls, FacadeStyle::Shed, FacadeStyle::Block, {6, 10}, {14, 24}};
    Flanks(site, edge, 20, site.distance + 40, 36);
    Backdrop(site, edge, 40, 90);
    int c = 0;
    for (float z = -24; z <= 20; z += 7.0f) {
        for (float x = -27; x <= 27; x += 3.0f, ++c) {
            if (Hash(site.seed, unsigned(c)) < 0.35f) {
                continue;
            }
            const glm::vec3 at = site.focus + glm::vec3(x, 0, z);
            // Cars and lamps stand at 0.3 m, not on y = 0. Most bays count as Target, but a corner
            // bay such as -27, -24 is 36 m from the focus and so Middle: it claims room and may be
            // thinned at quality 0.
            site.Put("ParkedCar", art::ParkedCar(Pick(kPaints, site.seed, unsigned(c + 3))),
                     glm::vec3(at.x, 0.3f, at.z), c % 2 ? 0.0f : 180.0f, site.TierAt(at));
        }
    }
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(-30 + 12.0f * float(i), 0, -2);
        site.Put("Lamp", art::Lamp(8.0f, site.hour.lightsOn()), glm::vec3(at.x, 0.3f, at.z), 0, Tier::Target);
    }
    NearStreet(site, site.distance - 30, 5.0f, true);
}

void BusStation(Site& site) {
    Palette city{kTransitWalls, FacadeStyle::Block, FacadeStyle::Tower, {12, 22}, {26, 50}};
    StreetKit(site, city, 6.0f, false);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(-26 + 15.0f * float(i), 0, 6.0f);
        site.Put("Shelter", art::Shelter(5), at, 0, Tier::Target);
    }
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(-30 + 55.0f * float(i), 0, -8.0f);
        site.Put("Coach", art::Lorry(glm::vec4(0.2f, 0.45f, 0.7f, 1), 11.0f), at, 90.0f, Tier::Target);
    }
    Groups(site, 5, 8, 12, 61);
}

void Harbour(Site& site) {
    site.Ground("Water", {900, 700}, glm::vec4(0.14f, 0.33f, 0.45f, 1), site.W(site.distance + 100, 0), 0);
    static constexpr glm::vec4 kCranePaint[] = {{0.75f, 0.2f, 0.15f, 1}, {0.2f, 0.35f, 0.6f, 1}};
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // The integer division pairs the cranes, one on each side. With the targets 100 m out, the
        // first pair is at 45 m and 38 m aside, the second at 65 m and 46 m aside.
        const glm::vec3 at =
            site.W(site.distance * (0.45f + 0.2f * float(i / 2)), side * (38 + 8 * float(i / 2)), 0.8f);
        // Put records one box round the whole crane, open air included, so the containers and
        // boats placed after it are refused wherever they reach into that box.
        site.Put("GantryCrane", art::GantryCrane(28, kCranePaint[i % 2]), at, Site::YawToward(site.forward),
                 Tier::Middle);
    }
    for (int i = 0; i < 10; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const glm::vec3 at = site.W(30 + 10.0f * float(i / 2), side * (18 + 4 * float(i % 3)), 0.8f);
        site.Put("Containers", art::Containers(3, 1 + i % 3, site.seed + unsigned(i)), at, site.FacingPost(),
                 site.TierAt(at));
    }
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(-34 + 16.0f * float(i), 0, 8 + 6.0f * float(i % 2));
        site.Put("Boat", art::Boat(10 + 3.0f * float(i % 3), kPaints[unsigned(i * 2) % kPaints.size()]), at,
                 site.FacingPost() + 180.0f, Tier::Target);
    }
    Palette sheds{kIndustrialWalls, FacadeStyle::Shed, FacadeStyle::Shed, {7, 12}, {10, 16}};
    // The sheds go 140 m and more past the targets, which leaves open water between the boats and
    // the far shore.
    Backdrop(site, sheds, 140, 160);
    NearStreet(site, 40, 5.0f, false);
}

void Avenue(Site& site) {
    Palette towers{kCoolWalls, FacadeStyle::Tower, FacadeStyle::Tower, {24, 46}, {40, 80}};
    StreetKit(site, towers, 9.0f, true);
    for (float along = 30; along < site.distance + 20; along += 14) {
        const glm::vec3 at = site.W(along, 0);
        // These stand on the view axis itself, so they depend on Put to leave out the ones that
        // would hide a target.
        site.Put("MedianTree", art::Tree(6, true), at, 0, site.TierAt(at));
    }
    Groups(site, 3, 16, 8, 71);
}

void Embassy(Site& site) {
    Palette formal{kBrickWalls, FacadeStyle::Block, FacadeStyle::Block, {10, 16}, {16, 26}};
    StreetKit(site, formal, 6.0f, true);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 at = site.focus + glm::vec3(-30 + 8.5f * float(i), 0, -12 - 3.0f * float(i % 2));
        site.Put("GardenTree", art::Tree(7, i % 2 == 0), at, 0, Tier::Target);
    }
    site.Put("GuardBooth", Bar({2.2f, 2.6f, 2.2f}, glm::vec4(0.85f, 0.84f, 0.8f, 1)),
             site.focus + glm::vec3(9, 0, 2), 0, Tier::Target);
    Groups(site, 2, 18, 6, 81);
}

void RooftopBar(Site& site) {
    Palette towers{kNeonWalls, FacadeStyle::Tower, FacadeStyle::Tower, {24, 50}, {40, 90}};
    Flanks(site, towers, 10, site.distance + 40, 18);
    Backdrop(site, towers, 30, 110);
    NearStreet(site, site.distance - 20, 7.0f, false);
    for (int i = 0; i < 6; ++i) {
        // A fixed height of 28 m; the mission's blocks are not asked for their roof.
        const glm::vec3 at = site.focus + glm::vec3(-12 + 4.8f * float(i), 28.0f, -6.5f);
        site.Put("Planter", art::Hedge(2.0f), at, 0, Tier::Target);
    }
    Groups(site, 2, 14, 4, 91);
}

void Warehouse(Site& site) {
    Palette sheds{kIndustrialWalls, FacadeStyle::Shed, FacadeStyle::Shed, {7, 13}, {10, 18}};
    Flanks(site, sheds, 15, site.distance + 40, 30);
    Backdrop(site, sheds, 30, 100);
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const glm::vec3 at =
            site.focus + glm::vec3(side * (26 + 3.0f * float(i / 2)), 0, -6 + 7.0f * float(i / 2));
        site.Put("Containers", art::Containers(2, 1 + i % 3, site.seed + unsigned(i)), at, 0, Tier::Target);
    }
    for (float side : {-1.0f, 1.0f}) {
        site.Put("Floodlight", art::Floodlight(14, site.hour.lightsOn()),
                 site.focus + glm::vec3(side * 22, 0, 12), site.FacingPost(), Tier::Target);
        site.Put("Fence", art::Fence(40, 2.4f, glm::vec4(0.5f, 0.55f, 0.5f, 1)),
                 site.focus + glm::vec3(side * 32, 0, 28), 0, Tier::Target);
    }
    site.Put("Lorry", art::Lorry(glm::vec4(0.3f, 0.3f, 0.35f, 1)), site.focus + glm::vec3(-22, 0, -14), 90,
             Tier::Target);
    NearStreet(site, site.distance - 40, 6.0f, false);
}

// Returns the first prop of that name. The caller cannot tell a found prop from the fallback, so
// the fallback must be a usable position.
glm::vec3 PropAt(const Site& site, const char* name, glm::vec3 fallback) {
    for (const PropEntry& prop : site.entry.environment.props) {
        if (prop.name == name) {
            return prop.at;
        }
    }
    return fallback;
}

void Bridge(Site& site) {
    // The truss spans the deck: both faces, and the bracing overhead.
    const glm::vec3 deck = PropAt(site, "Bridge", site.focus + glm::vec3(0, 6, 0));
    // The deck's surface is taken to be 1 m above the position of the bridge prop.
    const float deckTop = deck.y + 1.0f;
    constexpr float kHeight = 8.0f, kLength = 200.0f;
    const glm::vec4 steel{0.35f, 0.45f, 0.5f, 1};
    for (float z : {-7.0f, 7.0f}) {
        const glm::vec3 origin{deck.x, deckTop, deck.z + z};
        // Tests the truss bar by bar in the truss's own coordinates. Adding the origin is enough
        // because the truss is placed with no yaw; a turned one would need its bounds turned as
        // well.
        auto keep = [&](glm::vec3 lo, glm::vec3 hi) { return !site.lanes.Blocks(origin + lo, origin + hi); };
        Model truss;
        truss.body = art::TrussFace(kLength, kHeight, 10, steel, keep);
        // Flat because the bars were already tested one by one. A single box round the 200 m face
        // would cross the lanes to the targets, and Put would refuse the whole truss.
        site.Put("Truss", std::move(truss), origin, 0, Tier::Target, glm::vec3(0.0f), true);
    }
    for (float x = -95; x <= 95; x += 10) {
        // 14.6 m long, to join the faces 7 m either side with 0.3 m over at each end. The foot is
        // set 0.4 below the truss height so the top comes out level with it.
        site.Put("Brace", Bar({0.4f, 0.4f, 14.6f}, steel),
                 glm::vec3(deck.x + x, deckTop + kHeight - 0.4f, deck.z), 0, Tier::Target);
    }
    site.Ground("River", {900, 150}, glm::vec4(0.16f, 0.36f, 0.46f, 1), deck + glm::vec3(0, -deck.y, 0), 0);
    // The far bank: an embankment, trees and a town beyond.
    Model bank;
    bank.body = Bar({900, 1.0f, 300}, glm::vec4(0.38f, 0.46f, 0.3f, 1));
    // A slab 1 m high reaching from 30 to 330 m beyond the bridge, over the river's far edge. It
    // is flat and claims no room, so the trees below can stand on it at y = 1.
    site.Put("FarBank", std::move(bank), glm::vec3(deck.x, 0, deck.z - 180), 0, Tier::Far, glm::vec3(0.0f),
             true);
    Palette town{kWarmWalls, FacadeStyle::House, FacadeStyle::Block, {7, 12}, {12, 24}};
    Backdrop(site, town, 55, 160);
    for (int i = 0; i < 14; ++i) {
        const glm::vec3 at{deck.x - 130 + 20.0f * float(i), 1.0f, deck.z - 40 - 6.0f * float(i % 2)};
        site.Put("Tree", art::Tree(9, i % 3 == 0), at, 0, Tier::Middle);
    }
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at{deck.x - 60 + 55.0f * float(i), 0, deck.z + 25 + 10.0f * float(i % 2)};
        site.Put("Boat", art::Boat(12, kPaints[unsigned(i + 1)]), at, 90, Tier::Target);
    }
    // The near bank: houses down to a promenade of trees and lamps along the water.
    Palette riverside{kWarmWalls, FacadeStyle::House, FacadeStyle::Block, {8, 13}, {12, 20}};
    // The near waterline is set 64 m beyond the bank prop; with the fallback at z = -60 it lies at
    // -124. The houses below stop 24 m short of it, at 100 m for a post at z = 0.
    const float water = PropAt(site, "Bank", glm::vec3(0, 0, -60)).z - 64.0f;
    Flanks(site, riverside, 10, std::abs(water - site.post.z) - 24, 18);
    for (float x = -90; x <= 90; x += 12) {
        // The promenade is centred on world x = 0, not on the site's axis. Trees stand 4 m back
        // from the water and lamps 2 m, with 6 m between a tree and the next lamp so they do not
        // meet.
        const glm::vec3 at{x, 1.0f, water + 4};
        site.Put("Tree", art::Tree(7, false), at, 0, Tier::Middle);
        site.Put("Lamp", art::Lamp(5, site.hour.lightsOn()), glm::vec3(x + 6, 1.0f, water + 2.0f), 180,
                 Tier::Middle);
    }
    site.Put("Railing", Bar({200, 1.0f, 0.15f}, art::Palette::kMetal), glm::vec3(0, 1.0f, water + 0.8f), 0,
             Tier::Middle);
    NearStreet(site, 50, 5.0f, false);
}

// The bare frame of a block going up: columns, floor slabs, a scaffold up one face.
void RisingFrame(Site& site, glm::vec3 at, float width, int floors, float yaw) {
    Mesh frame;
    const glm::vec4 concrete{0.7f, 0.69f, 0.66f, 1};
    // Runs once more than there are floors, so the top storey gets a slab overhead before the loop
    // breaks off without columns. Three floors make slabs from 0 to 9.6 m, 3.2 m apart.
    for (int f = 0; f <= floors; ++f) {
        frame.Merge(Mesh::Box({width, 0.35f, 10}, concrete), At({0, 3.2f * float(f) + 0.17f, 0}));
        if (f == floors) {
            break;
        }
        // Columns go every 5 m from the left end, so a width of 18 has four along each face, at
        // -8.7, -3.7, 1.3 and 6.3.
        for (float x = -width / 2 + 0.3f; x <= width / 2; x += 5.0f) {
            for (float z : {-4.7f, 4.7f}) {
                frame.Merge(Mesh::Box({0.5f, 3.2f, 0.5f}, concrete), At({x, 3.2f * float(f) + 1.6f, z}));
            }
        }
    }
    frame.Merge(art::Scaffold(width, 3.2f * float(floors), 2.0f), At({0, 0, 5.0f}));
    Model model;
    model.body = std::move(frame);
    // Solid wherever it stands, unlike the facades, so it always claims its room. The collider
    // covers the frame as a full block and leaves out the depth of the scaffold.
    site.Put("RisingFrame", std::move(model), at, yaw, site.TierAt(at),
             glm::vec3(width, 3.2f * float(floors), 10));
}

void BuildingSite(Site& site) {
    Palette city{kSiteWalls, FacadeStyle::Block, FacadeStyle::Tower, {14, 28}, {30, 60}};
    Flanks(site, city, 12, site.distance * 0.45f, 24);
    Backdrop(site, city, 40, 100);
    site.Ground("Dirt", {160, 200}, glm::vec4(0.56f, 0.46f, 0.34f, 1), site.W(site.distance * 0.8f, 0), 0);
    const glm::vec4 yellow{0.95f, 0.75f, 0.1f, 1};
    // The site fills the middle ground: frames going up on both sides, cranes over them.
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        // Pairs again: two frames at half the distance and two at 70 percent, the farther pair 6 m
        // wider apart on each side. The number of floors grows from three to six.
        const glm::vec3 at =
            site.W(site.distance * (0.5f + 0.2f * float(i / 2)), side * (34 + 6.0f * float(i / 2)));
        RisingFrame(site, at, 18, 3 + i, site.FacingAxis(side));
        site.Put("TowerCrane", art::TowerCrane(40 + 5.0f * float(i), 40, yellow),
                 site.W(site.distance * (0.55f + 0.2f * float(i / 2)), side * (52 + 4.0f * float(i))), 0,
                 Tier::Middle);
    }
    for (float side : {-1.0f, 1.0f}) {
        site.Put("Scaffold", art::Scaffold(14, 22, 2.0f), site.focus + glm::vec3(side * 24, 0, -16),
                 site.FacingPost(), Tier::Target);
    }
    site.Put("TowerCrane", art::TowerCrane(44, 45, yellow), site.focus + glm::vec3(30, 0, -30), 200.0f,
             Tier::Target);
    for (int i = 0; i < 3; ++i) {
        site.Put("Cabin", Bar({6, 2.6f, 2.4f}, glm::vec4(0.9f, 0.9f, 0.86f, 1)),
                 site.focus + glm::vec3(26 + 7.0f * float(i), 0, 8), 0, Tier::Target);
    }
    for (int i = 0; i < 4; ++i) {
        site.Put("Pipes", Bar({4, 0.6f, 1.5f}, glm::vec4(0.45f, 0.45f, 0.48f, 1)),
                 site.focus + glm::vec3(-30 + 5.0f * float(i), 0, 4), 0, Tier::Target);
        site.Put("Tipper", art::Lorry(glm::vec4(0.9f, 0.55f, 0.1f, 1), 7),
                 site.W(site.distance * (0.35f + 0.12f * float(i)), (i % 2 ? 1.0f : -1.0f) * 14), 0,
                 Tier::Middle);
    }
    NearStreet(site, site.distance * 0.3f, 6.0f, true);
}

void Stadium(Site& site) {
    // The stadium's stands rise above its wall; floodlights stand at its corners.
    const glm::vec3 bowl = site.focus + glm::vec3(0, 0, -35);
    for (float x : {-30.0f, 0.0f, 30.0f}) {
        site.Put("Stand", art::Stand(28, 10, glm::vec4(0.7f, 0.16f, 0.16f, 1)), bowl + glm::vec3(x, 26, 8), 0,
                 Tier::Target);
    }
    for (float x : {-52.0f, 52.0f}) {
        // Lit at any hour, where the other kits ask the site's hour.
        site.Put("Floodlight", art::Floodlight(48, true), bowl + glm::vec3(x, 0, 16), 0, Tier::Target);
    }
    int c = 0;
    for (float z = -10; z <= 30; z += 7.0f) {
        for (float x = -40; x <= 40; x += 3.0f, ++c) {
            if (Hash(site.seed, unsigned(c)) < 0.4f) {
                continue;
            }
            const glm::vec3 at = site.focus + glm::vec3(x, 0, z);
            site.Put("ParkedCar", art::ParkedCar(Pick(kPaints, site.seed, unsigned(c))), at,
                     c % 2 ? 0.0f : 180.0f, site.TierAt(at));
        }
    }
    Groups(site, 5, 20, 16, 101);
    Palette city{kCoolWalls, FacadeStyle::Block, FacadeStyle::Tower, {10, 20}, {30, 55}};
    // Comes after the car rows, so cars more than 35 m from the focus have already claimed their
    // room. Both the flanks and the street end 60 m before the targets, which leaves the car park
    // open.
    Flanks(site, city, 15, site.distance - 60, 40);
    NearStreet(site, site.distance - 60, 7.0f, true);
}

void Siege(Site& site) {
    Palette city{kWarmWalls, FacadeStyle::Block, FacadeStyle::Block, {12, 24}, {20, 40}};
    StreetKit(site, city, 8.0f, false);
    for (float side : {-1.0f, 1.0f}) {
        site.Put("Cordon", art::Cordon(8), site.focus + glm::vec3(side * 20, 0, 22), 0, Tier::Target);
        site.Put("PoliceVan", art::Lorry(glm::vec4(0.12f, 0.18f, 0.4f, 1), 6),
                 site.focus + glm::vec3(side * 24, 0, 14), 0, Tier::Target);
    }
    Groups(site, 3, 28, 6, 111);
}

// A parked helicopter seen from afar: cabin, tail boom, rotor, skids.
Mesh Chopper(glm::vec4 paint) {
    Mesh heli = Mesh::Sphere(1.4f, 10, 6, paint);
    // The scale acts first, about the sphere's own centre, and the lift after it: the cabin is
    // 2.52 m from middle to nose and its belly hangs 0.34 m above the ground.
    heli.Transform(glm::scale(At({0, 1.6f, 0}), {1.0f, 0.9f, 1.8f}));
    // The tail runs toward -z, so the helicopter's nose points along +z, as the yaw helpers
    // expect.
    heli.Merge(Mesh::Box({0.4f, 0.4f, 6.0f}, paint), At({0, 2.0f, -4.0f}));
    heli.Merge(Mesh::Box({0.1f, 1.4f, 0.8f}, paint), At({0, 2.6f, -6.8f}));
    heli.Merge(Mesh::Box({0.25f, 0.08f, 11.0f}, art::Palette::kMetal), At({0, 3.3f, 0}));
    heli.Merge(Mesh::Box({11.0f, 0.08f, 0.25f}, art::Palette::kMetal), At({0, 3.3f, 0}));
    for (float x : {-0.9f, 0.9f}) {
        heli.Merge(Mesh::Box({0.1f, 0.1f, 3.6f}, art::Palette::kMetal), At({x, 0.1f, 0}));
    }
    return heli;
}

void Helipad(Site& site) {
    Palette offices{kGlassWalls, FacadeStyle::Tower, FacadeStyle::Tower, {18, 36}, {36, 70}};
    Palette hangars{kIndustrialWalls, FacadeStyle::Shed, FacadeStyle::Shed, {8, 12}, {10, 14}};
    // Two rows end to end: offices for the nearer half of the view, then low hangars set 8 m
    // farther from the axis round the targets.
    Flanks(site, offices, 12, site.distance * 0.5f, 26);
    Flanks(site, hangars, site.distance * 0.5f, site.distance + 30, 34);
    Backdrop(site, offices, 40, 110);
    site.Ground("Apron", {120, 200}, glm::vec4(0.44f, 0.45f, 0.46f, 1), site.W(site.distance * 0.7f, -10), 0);
    site.Put("ControlTower", Bar({5, 16, 5}, glm::vec4(0.82f, 0.82f, 0.8f, 1)),
             site.focus + glm::vec3(-48, 0, 4), 0, Tier::Target);
    // Set at 16 m, the height of the tower beneath it.
    site.Put("TowerCab", Bar({7, 3, 7}, glm::vec4(0.2f, 0.28f, 0.35f, 1)), site.focus + glm::vec3(-48, 16, 4),
             0, Tier::Target);
    site.Put("Windsock", Bar({0.1f, 6, 0.1f}, art::Palette::kMetal), site.focus + glm::vec3(-28, 0, 22), 0,
             Tier::Target);
    // Centred 1 m in front of the pole and 2.2 m long, so its back end just reaches the pole.
    site.Put("Sock", Bar({0.5f, 0.5f, 2.2f}, glm::vec4(0.95f, 0.45f, 0.1f, 1)),
             site.focus + glm::vec3(-28, 5.5f, 21), 0, Tier::Target);
    for (int i = 0; i < 3; ++i) {
        site.Put("Chopper",
                 Chopper(i == 1 ? glm::vec4(0.9f, 0.9f, 0.88f, 1) : glm::vec4(0.2f, 0.3f, 0.5f, 1)),
                 site.W(site.distance * (0.55f + 0.12f * float(i)), -24 - 6.0f * float(i)), 30.0f * float(i),
                 Tier::Middle);
        site.Put("FuelTank", Bar({3, 3, 8}, glm::vec4(0.85f, 0.85f, 0.82f, 1)),
                 site.focus + glm::vec3(-40 + 5.0f * float(i), 0, 18), 0, Tier::Target);
    }
    site.Put("Fence", art::Fence(50, 2.4f, glm::vec4(0.5f, 0.55f, 0.5f, 1)),
             site.focus + glm::vec3(-14, 0, 16), 0, Tier::Target);
    for (int i = 0; i < 4; ++i) {
        site.Put("Shelter", art::Shelter(4), site.focus + glm::vec3(16, 0, 40 - 22.0f * float(i)), 90,
                 Tier::Target);
    }
    Groups(site, 3, 22, 10, 121);
    NearStreet(site, site.distance * 0.4f, 6.0f, true);
}

void Depot(Site& site) {
    Palette sheds{kIndustrialWalls, FacadeStyle::Shed, FacadeStyle::Shed, {8, 14}, {10, 20}};
    Flanks(site, sheds, 15, site.distance + 40, 26);
    Backdrop(site, sheds, 80, 110);
    for (int i = 0; i < 3; ++i) {
        // The cylinder is centred on its origin, so 6 m, half its height, stands it on the ground.
        site.Put("Tank", Mesh::Cylinder(5, 12, 14, glm::vec4(0.7f, 0.72f, 0.72f, 1)),
                 site.focus + glm::vec3(34 + 12.0f * float(i), 6, -30), 0, Tier::Target);
    }
    for (float side : {-1.0f, 1.0f}) {
        site.Put("Fence", art::Fence(60, 2.4f, glm::vec4(0.45f, 0.5f, 0.45f, 1)),
                 site.focus + glm::vec3(side * 14, 0, -20), 90, Tier::Target);
    }
    for (int i = 0; i < 4; ++i) {
        site.Put("Containers", art::Containers(2, 2, site.seed + unsigned(i)),
                 site.focus + glm::vec3(-36 + 6.0f * float(i % 2), 0, 4 - 14.0f * float(i)), 0, Tier::Target);
    }
    NearStreet(site, site.distance - 40, 6.0f, false);
}

using Kit = void (*)(Site&);

// No default: a kit added to the data without its builder does not compile.
Kit KitFor(SceneryKit kit) {
    switch (kit) {
        case SceneryKit::Street:
            return Street;
        case SceneryKit::Rooftops:
            return Rooftops;
        case SceneryKit::Market:
            return Market;
        case SceneryKit::Cafe:
            return Cafe;
        case SceneryKit::Hotel:
            return Hotel;
        case SceneryKit::Bank:
            return Bank;
        case SceneryKit::CarPark:
            return CarPark;
        case SceneryKit::BusStation:
            return BusStation;
        case SceneryKit::Harbour:
            return Harbour;
        case SceneryKit::Avenue:
            return Avenue;
        case SceneryKit::Embassy:
            return Embassy;
        case SceneryKit::RooftopBar:
            return RooftopBar;
        case SceneryKit::Warehouse:
            return Warehouse;
        case SceneryKit::Bridge:
            return Bridge;
        case SceneryKit::Site:
            return BuildingSite;
        case SceneryKit::Stadium:
            return Stadium;
        case SceneryKit::Siege:
            return Siege;
        case SceneryKit::Helipad:
            return Helipad;
        case SceneryKit::Depot:
            return Depot;
    }
    // Reached only with a value that names none of the kits; it then gets an ordinary street.
    return Street;
}

// ---- what the place must leave room for ----

glm::vec3 Size(MissionVehicleKind kind) {
    // Width, height and length in metres, with the length along z before the yaw is applied. Cars
    // break out to the size at the end.
    switch (kind) {
        case MissionVehicleKind::Bus:
            return {3.0f, 3.6f, 12.5f};
        case MissionVehicleKind::Van:
            return {2.4f, 2.8f, 6.0f};
        case MissionVehicleKind::Helicopter:
            return {12, 4, 14};
        case MissionVehicleKind::Car:
            break;
    }
    return {2.2f, 1.8f, 4.8f};
}

std::vector<glm::vec3> RoutePoints(const std::optional<RouteEntry>& route) {
    std::vector<glm::vec3> points;
    if (route) {
        for (const RouteWaypoint& p : route->points) {
            points.push_back(p.position);
        }
    }
    return points;
}

// The upright box round a turned footprint, standing on `at`. A car of 2.2 by 4.8 m takes 4.8 by
// 2.2 at 90 degrees and about 4.95 each way at 45.
Bounds Around(glm::vec3 at, glm::vec3 size, float yaw) {
    const float c = std::abs(std::cos(glm::radians(yaw))), s = std::abs(std::sin(glm::radians(yaw)));
    const glm::vec3 half{(size.x * c + size.z * s) / 2, 0, (size.x * s + size.z * c) / 2};
    return {at - glm::vec3(half.x, 0, half.z), at + glm::vec3(half.x, size.y, half.z)};
}

void LeaveRoom(Site& site) {
    // Vehicles are handled before characters because a rider's place is worked out from the
    // vehicle of that name.
    const MissionEntry& entry = site.entry;
    std::map<std::string, const VehicleEntry*> vehicles;
    for (const VehicleEntry& v : entry.vehicles) {
        vehicles[v.name] = &v;
        const glm::vec3 size = Size(v.kind);
        site.occupied.push_back(Around(v.at, size, v.yaw));
        std::vector<glm::vec3> route = RoutePoints(v.route);
        // A parked vehicle has no route, so its own position stands in as a route of one point and
        // it still gets a lane.
        if (route.empty()) {
            route.push_back(v.at);
        }
        site.lanes.AddRoute(route, {0.5f, size.y * 0.5f, size.y}, 3.0f);
        // Room is claimed at the waypoints only, not on the stretches between them, and with the
        // starting yaw at each. Keeping the view of the moving vehicle open is the lanes' part.
        for (const glm::vec3& p : route) {
            site.occupied.push_back(Around(p, size, v.yaw));
        }
    }
    for (const CharacterEntry& c : entry.characters) {
        glm::vec3 at = c.at;
        if (c.ride) {
            const auto found = vehicles.find(*c.ride);
            if (found != vehicles.end()) {
                const VehicleEntry& ridden = *found->second;
                // A rider's position is an offset from the vehicle; the zero w turns it without
                // moving it. With the vehicle at x = 10, z = 5 and a yaw of 90, a seat 2 m along
                // +z comes out at x = 12, z = 5. When no vehicle has that name, the position is
                // used as it stands.
                at = ridden.at + glm::vec3(At(glm::vec3(0), ridden.yaw) * glm::vec4(at, 0.0f));
            }
        }
        std::vector<glm::vec3> route = RoutePoints(c.route);
        // The start goes in front, so the lanes cover the way to the first waypoint and a
        // character without a route still has one point.
        route.insert(route.begin(), at);
        site.lanes.AddRoute(route, {0.3f, 1.0f, 1.7f}, 2.0f);
        for (const glm::vec3& p : route) {
            // A person takes a column 1.6 m square and 2 m high, measured up from the feet.
            site.occupied.push_back({p - glm::vec3(0.8f, 0, 0.8f), p + glm::vec3(0.8f, 2.0f, 0.8f)});
        }
    }
    for (const PropEntry& prop : entry.environment.props) {
        const glm::vec3 at = prop.at;
        const glm::vec3 size = prop.size.value_or(glm::vec3(1.0f));
        site.occupied.push_back(Around(at, size, prop.yaw));
        // Scripts and players aim at authored blocks too (a shot into a wall startles a target).
        site.lanes.AddMark(at + glm::vec3(0, std::min(size.y / 2, 3.0f), 0));
    }
}

// The landmark goes in before the rest of the place, so the kit's own pieces keep clear of it.
void PutLandmarks(Site& site, SceneryKit kit) {
    for (LandmarkPiece& piece : Landmarks::For(kit, site.entry)) {
        const Mesh& mesh = piece.model.body.Empty() ? piece.model.glow : piece.model.body;
        // Recorded by hand because Put is told below that the piece is flat. It has to happen
        // before the model is moved away.
        if (!piece.flat) {
            site.occupied.push_back(BoundsOf(mesh, At(piece.at, piece.yaw)));
        }
        // Passed as flat whatever the piece is: a landmark stands on an authored block that
        // LeaveRoom has already recorded, so the room test would refuse it.
        site.Put(piece.name, std::move(piece.model), piece.at, piece.yaw, Tier::Target, glm::vec3(0.0f),
                 true);
    }
}

// Fills the measurements that the placing code reads through W, TierAt and the facing yaws, so it
// must run before the first piece is placed.
void Survey(Site& site) {
    const MissionEntry& entry = site.entry;
    site.post = entry.player.position;
    for (const PropEntry& prop : entry.environment.props) {
        if (prop.name == "PostBuilding") {
            const glm::vec3 size = prop.size.value_or(glm::vec3(12.0f));
            site.postSize = {size.x, size.z};
        }
    }
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const CharacterEntry& c : entry.characters) {
        // Riders are left out because their position is relative to a vehicle and would pull the
        // average toward the world's origin.
        if (!c.ride) {
            sum += c.at;
            ++count;
        }
    }
    // With nobody on foot the view is taken to go 150 m toward -z.
    site.focus = count > 0 ? sum / float(count) : site.post + glm::vec3(0, 0, -150);
    site.focus.y = 0.0f;
    const glm::vec2 toward{site.focus.x - site.post.x, site.focus.z - site.post.z};
    // At least 30 m, so the kits have some length to fill. For closer targets, W(distance, 0) lies
    // beyond the focus.
    site.distance = std::max(30.0f, glm::length(toward));
    site.forward = toward / std::max(glm::length(toward), 1e-3f);
    // A quarter turn from forward: a view toward -z has +x on its right.
    site.right = {-site.forward.y, site.forward.x};
    // Mission 3 gives 3 * 7919 + 17 = 23774. The wide step keeps the seeds of neighbouring
    // missions far apart.
    site.seed = unsigned(entry.number) * 7919u + 17u;
}

// Matches the exact words, so at most one flag is set; any other sky leaves all three off and
// counts as a dry day with the lights out.
Hour HourOf(const std::string& sky) {
    Hour hour;
    hour.dusk = sky == "dusk";
    hour.night = sky == "night";
    hour.wet = sky == "rain" || sky == "overcast";
    return hour;
}

}  // namespace

// Returns the number of pieces placed, 0 for a mission without scenery. It does not look for
// scenery built before, so a second call on the same node adds a second set.
int PlaceDressing::Build(Node& mission, const MissionEntry& entry) {
    if (!entry.scenery) {
        return 0;
    }
    const SceneryEntry& scenery = *entry.scenery;
    // An existing place node is reused, so the scenery joins what is already on it instead of
    // starting a second place.
    Node* place = mission.Child("Place");
    if (!place) {
        place = &mission.CreateChild("Place");
    }
    Node& root = place->CreateChild("Scenery");
    const Hour hour = HourOf(entry.environment.sky);
    Site site(root, entry, FiringLanes(entry.player.position + glm::vec3(0, kEyeHeight, 0)), hour);
    Survey(site);
    LeaveRoom(site);

    // From here on order is priority. The post's surroundings come first, then the landmark, then
    // the kit, which fills whatever room is left.
    Neighbours(site);
    Foreground(site, scenery.foreground);
    PutLandmarks(site, scenery.kit);
    KitFor(scenery.kit)(site);
    Skyline(site, scenery.skyline);
    if (hour.night) {
        Moon(site);
        // Goes on the place node, not on the scenery root, because it works with the Environment
        // and sun found there.
        place->AddComponent<NightScope>();
    }
    return site.placed;
}

}  // namespace content
