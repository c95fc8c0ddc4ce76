/*
 * Builds the scenery of a place, from buildings and vehicles to cranes, trees and a moon, out of
 * coloured boxes, bars, cylinders, cones and spheres. Each builder merges its parts into a mesh of
 * its own and returns it by value, so calls share no changing state. Ground level is y = 0 and
 * sizes are in metres. Where a builder takes a seed, its variety comes from Hash, so the same
 * arguments give the same model again. Facade, Lamp and Floodlight return a Model, which keeps lit
 * parts in a glow mesh apart from the body.
 */
#include "content/art/PlaceArt.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/art/SceneryArt.h"

namespace content::art {
namespace {

using engine::Mesh;

constexpr glm::vec4 kDarkGlass{0.16f, 0.2f, 0.26f, 1.0f};
constexpr glm::vec4 kWarmLight{1.0f, 0.82f, 0.5f, 1.0f};
constexpr glm::vec4 kTyre{0.08f, 0.08f, 0.09f, 1.0f};
constexpr glm::vec4 kSteel{0.42f, 0.44f, 0.46f, 1.0f};

// Mixes seed and index into a repeatable number from 0 to 0.9999. Unsigned arithmetic wraps by
// definition, so the large products are well defined. The result stays below 1, so multiplying by
// a table's length and truncating gives a valid index: 0.9999 * 6 becomes 5.
float Hash(unsigned seed, unsigned i) {
    unsigned h = seed * 747796405u + i * 2891336453u + 12345u;
    h ^= h >> 16;
    h *= 2246822519u;
    h ^= h >> 13;
    return float(h % 10000u) / 10000.0f;
}

glm::mat4 At(glm::vec3 position, float yawDegrees = 0.0f) {
    // The turn is applied first and the move second, so a part spins about its own vertical axis
    // and then goes to its position.
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), {0, 1, 0});
}

// A box whose base sits at `base`.
void AddBox(Mesh& mesh, glm::vec3 size, glm::vec3 base, glm::vec4 colour) {
    // The box is built around its own centre, so lifting it by half its height puts its underside
    // at the base.
    mesh.Merge(Mesh::Box(size, colour), At(base + glm::vec3(0, size.y / 2, 0)));
}

// A thin bar from `a` to `b` (in the xy plane of the model), `thickness` square.
void AddBar(Mesh& mesh, glm::vec3 a, glm::vec3 b, float thickness, glm::vec4 colour) {
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    // A bar with no length has no direction, and dividing by the length below would give NaN
    // positions.
    if (length < 1e-4f) {
        return;
    }
    const glm::vec3 dir = along / length;
    // A nearly upright bar is almost parallel to the y axis, which would make the cross product
    // vanish, so x serves as the helper direction there.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 side = glm::normalize(glm::cross(dir, up));
    const glm::vec3 third = glm::cross(side, dir);
    glm::mat4 frame(1.0f);
    // The columns turn the box's x axis along the bar. The three axes are perpendicular unit
    // vectors in right-handed order, so the box is rotated without being stretched or mirrored.
    frame[0] = glm::vec4(dir, 0);
    frame[1] = glm::vec4(third, 0);
    frame[2] = glm::vec4(side, 0);
    frame[3] = glm::vec4((a + b) * 0.5f, 1);
    mesh.Merge(Mesh::Box({length, thickness, thickness}, colour), frame);
}

glm::vec4 Darker(glm::vec4 colour, float amount) {
    return glm::mix(colour, glm::vec4(0, 0, 0, 1), amount);
}

// A box whose top face folds into a ridge along x: a pitched roof.
Mesh Prism(glm::vec3 size, glm::vec4 colour) {
    Mesh roof = Mesh::Box(size, colour);
    for (glm::vec3& p : roof.positions) {
        // The test relies on the box still being centred on the origin, where positive y means the
        // top face. Both top edges move to z = 0 and meet as the ridge, so the fold has to come
        // before any placing.
        if (p.y > 0.0f) {
            p.z = 0.0f;
        }
    }
    return roof;
}

// One face's windows: `columns` x `floors` panes on the plane z = `front`, across x.
void AddWindows(Model& model, const FacadeSheet& sheet, float width, float front, float yaw, int face) {
    const glm::vec3 size = sheet.size;
    // A building without detail gets the tower treatment whatever its style: one glass band per
    // floor in place of separate dark panes.
    const bool tower = sheet.style == FacadeStyle::Tower || !sheet.detailed;
    const float floorHeight = sheet.style == FacadeStyle::House ? 2.9f : 3.3f;
    // A block starts its windows higher to leave room for the shop front, whose top strip ends at
    // 3.95.
    const float firstFloor = sheet.style == FacadeStyle::Block ? 4.0f : 1.0f;
    // A 20 m block gives (20 - 4 - 0.6) / 3.3 = 4.67, so 4 floors. Truncating keeps part of a
    // floor from being drawn, and even a very low building gets one row.
    const int floors = std::max(1, int((size.y - firstFloor - 0.6f) / floorHeight));
    const float pitch = sheet.style == FacadeStyle::House ? 2.8f : 3.0f;
    // Outside the tower treatment one column is given up to leave a margin at the corners: a 12 m
    // wall at a pitch of 3 has 3 columns, at x = -3, 0 and 3.
    const int columns = std::max(1, int(width / pitch) - (tower ? 0 : 1));
    const float start = -(float(columns) - 1.0f) * pitch / 2.0f;
    // Panes are laid out as if on the +z face and then turned about the building's axis, so a yaw
    // of 90 carries them to +x. The caller therefore passes the half extent of the side being
    // covered as the front.
    const glm::mat4 faceTurn = glm::rotate(glm::mat4(1.0f), glm::radians(yaw), {0, 1, 0});
    for (int f = 0; f < floors; ++f) {
        const float y = firstFloor + float(f) * floorHeight + 0.6f;
        if (tower) {
            const glm::vec2 band{width - 1.0f, floorHeight - 1.1f};
            model.body.Merge(Mesh::Pane(band, kDarkGlass), faceTurn * At({0, y + band.y / 2, front + 0.16f}));
        }
        for (int c = 0; c < columns; ++c) {
            const float x = start + float(c) * pitch;
            // The face number shifts the pattern, so the sides do not light the same windows. A
            // share of 0 lights none and a share of 1 lights them all.
            const bool lit = Hash(sheet.seed, unsigned(f * 31 + c * 7 + face * 131)) < sheet.litShare;
            // The pane stands where the face of a glass box 14 cm deep would: the box's sides
            // and back were never seen.
            const glm::vec2 pane =
                tower ? glm::vec2(pitch - 0.5f, floorHeight - 1.2f) : glm::vec2(1.3f, 1.6f);
            if (tower && !lit) {
                // The floor's band already supplies the dark glass.
                continue;
            }
            Mesh& into = lit ? model.glow : model.body;
            into.Merge(Mesh::Pane(pane, lit ? kWarmLight : kDarkGlass),
                       faceTurn * At({x, y + pane.y / 2, front + 0.07f + (lit ? 0.02f : 0.0f)}));
        }
    }
}

void AddShopFront(Model& model, const FacadeSheet& sheet) {
    const glm::vec3 size = sheet.size;
    const float front = size.z / 2 + 0.05f;
    // The share acts as a switch here: anything above zero lights the whole shop window.
    const bool lit = sheet.litShare > 0.0f;
    const glm::vec3 glass{size.x - 2.0f, 2.4f, 0.1f};
    (lit ? model.glow : model.body)
        .Merge(Mesh::Box(glass, lit ? kWarmLight * 0.9f : kDarkGlass),
               At({0, 0.4f + glass.y / 2, front + 0.12f}));
    static constexpr glm::vec4 kCanvas[] = {
        {0.75f, 0.2f, 0.18f, 1}, {0.2f, 0.45f, 0.3f, 1}, {0.2f, 0.3f, 0.6f, 1}, {0.85f, 0.62f, 0.2f, 1}};
    // The 4 has to match the number of canvas colours. The draw depends on the seed alone, so a
    // building keeps its awning colour.
    const glm::vec4 canvas = kCanvas[unsigned(Hash(sheet.seed, 7) * 4) % 4];
    model.body.Merge(Mesh::Box({size.x - 1.0f, 0.12f, 1.8f}, canvas),
                     glm::rotate(At({0, 3.3f, front + 0.85f}), glm::radians(-14.0f), {1, 0, 0}));
    AddBox(model.body, {size.x - 1.0f, 0.6f, 0.15f}, {0, 3.35f, front}, Darker(canvas, 0.3f));
}

}  // namespace

Model Facade(const FacadeSheet& sheet) {
    Model model;
    const glm::vec3 size = sheet.size;
    model.body = Mesh::Box(size, sheet.wall);
    model.body.Transform(At({0, size.y / 2, 0}));
    AddBox(model.body, {size.x + 0.1f, 0.7f, size.z + 0.1f}, {0, 0, 0}, Darker(sheet.wall, 0.35f));
    // Windows go on the front and the two sides, so the -z wall stays blank and +z has to face the
    // viewer. The side calls swap width and depth, because those walls run along z.
    AddWindows(model, sheet, size.x, size.z / 2 + 0.02f, 0.0f, 0);
    AddWindows(model, sheet, size.z, size.x / 2 + 0.02f, 90.0f, 1);
    AddWindows(model, sheet, size.z, size.x / 2 + 0.02f, -90.0f, 2);
    const glm::vec4 edge = Darker(sheet.wall, 0.25f);
    switch (sheet.style) {
        case FacadeStyle::House:
            // The prism is centred, so it is raised by half its own height to rest on the walls:
            // with a depth of 8 it is 2.8 tall and its centre lies 1.4 above them. The extra 0.6
            // gives eaves of 0.3 on each side.
            model.body.Merge(Prism({size.x + 0.6f, size.z * 0.35f, size.z + 0.6f}, Palette::kBrick),
                             At({0, size.y + size.z * 0.175f, 0}));
            AddBox(model.body, {0.7f, 1.6f, 0.7f}, {size.x * 0.3f, size.y + size.z * 0.1f, 0}, edge);
            AddBox(model.body, {1.2f, 2.1f, 0.1f}, {0, 0, size.z / 2 + 0.03f}, Palette::kDoor);
            break;
        case FacadeStyle::Shed:
            // Roof ribs stand 3 m apart, beginning 1.5 m in from the end: a 9 m shed has them at
            // -3, 0 and 3.
            for (float x = -size.x / 2 + 1.5f; x < size.x / 2; x += 3.0f) {
                AddBox(model.body, {1.4f, 0.5f, size.z + 0.2f}, {x, size.y, 0}, edge);
            }
            // The door grows with the shed up to 6 by 5 m. A shed 10 wide and 5 high gets one of 4
            // by 3, so it always fits the wall.
            AddBox(model.body, {std::min(6.0f, size.x * 0.4f), std::min(5.0f, size.y * 0.6f), 0.12f},
                   {0, 0, size.z / 2 + 0.04f}, Darker(Palette::kMetal, 0.1f));
            break;
        case FacadeStyle::Block:
            if (sheet.detailed) {
                AddShopFront(model, sheet);
            }
            // A block also takes the tower's roof edge and roof clutter, so those are written
            // once.
            [[fallthrough]];
        case FacadeStyle::Tower:
            AddBox(model.body, {size.x + 0.2f, 0.6f, size.z + 0.2f}, {0, size.y, 0}, edge);
            if (sheet.detailed) {
                model.body.Merge(RoofClutter(size.x * 0.6f, size.z * 0.6f, sheet.seed), At({0, size.y, 0}));
            }
            break;
    }
    return model;
}

Mesh ParkedCar(glm::vec4 paint) {
    Mesh car;
    AddBox(car, {1.8f, 0.75f, 4.3f}, {0, 0.3f, 0}, paint);
    AddBox(car, {1.6f, 0.6f, 2.2f}, {0, 1.05f, -0.2f}, Darker(paint, 0.15f));
    // The glass is 2 cm wider than the cabin, so it shows through at the sides, and shorter than
    // the cabin, so the ends stay painted.
    AddBox(car, {1.62f, 0.45f, 2.0f}, {0, 1.1f, -0.2f}, kDarkGlass);
    for (float z : {-1.35f, 1.35f}) {
        // One box per axle makes both wheels: it is 1.9 wide against a 1.8 body, so 5 cm shows on
        // each side.
        AddBox(car, {1.9f, 0.6f, 0.62f}, {0, 0.02f, z}, kTyre);
    }
    return car;
}

Mesh Lorry(glm::vec4 paint, float length) {
    Mesh lorry;
    AddBox(lorry, {2.4f, 2.2f, 2.2f}, {0, 0.5f, length / 2 - 1.1f}, paint);
    AddBox(lorry, {2.3f, 0.8f, 0.1f}, {0, 1.6f, length / 2 + 0.01f}, kDarkGlass);
    // The load box ends 25 cm behind the cab. For a length of 8 it runs from z = -3.95 to 1.55 and
    // the cab from 1.8 to 4. The length has to exceed 2.5, or this box has no positive depth.
    AddBox(lorry, {2.5f, 2.8f, length - 2.5f}, {0, 0.6f, -1.2f}, glm::vec4(0.85f, 0.85f, 0.82f, 1));
    for (float z : {length / 2 - 1.2f, -length / 2 + 1.5f, -length / 2 + 2.8f}) {
        for (float x : {-1.1f, 1.1f}) {
            // Cylinders are built upright, so a quarter turn about z lays the axle across the
            // lorry.
            lorry.Merge(Mesh::Cylinder(0.5f, 0.35f, 8, kTyre),
                        glm::rotate(At({x, 0.5f, z}), glm::radians(90.0f), {0, 0, 1}));
        }
    }
    return lorry;
}

// Quiet colours: a crowd is the life of a place, never a coat a briefing sends the player after.
constexpr glm::vec4 kCrowdCoats[] = {{0.2f, 0.3f, 0.55f, 1},  {0.85f, 0.8f, 0.7f, 1},
                                     {0.25f, 0.45f, 0.3f, 1}, {0.35f, 0.45f, 0.65f, 1},
                                     {0.6f, 0.6f, 0.58f, 1},  {0.35f, 0.3f, 0.35f, 1}};

// Reads the same table that Crowd paints from, so a coat added there appears here too. Converting
// to vec3 drops the alpha.
std::vector<glm::vec3> CrowdCoats() {
    std::vector<glm::vec3> coats;
    for (const glm::vec4& coat : kCrowdCoats) {
        coats.emplace_back(coat);
    }
    return coats;
}

Mesh Crowd(int people, float radius, unsigned seed) {
    const auto& kCoats = kCrowdCoats;
    static constexpr glm::vec4 kSkin[] = {
        {0.85f, 0.66f, 0.5f, 1}, {0.55f, 0.38f, 0.26f, 1}, {0.7f, 0.52f, 0.4f, 1}};
    Mesh crowd;
    for (int i = 0; i < people; ++i) {
        // Each person gets an equal slice of the circle and a random place within it, which
        // spreads the crowd all round. Among 4 people, person 1 stands somewhere between 90 and
        // 180 degrees.
        const float angle =
            glm::two_pi<float>() * (float(i) + Hash(seed, unsigned(i))) / float(std::max(people, 1));
        // The distance runs from 0.35 to 1 of the radius, which keeps the middle of the group
        // clear. The different index offsets give one person separate draws for distance, height,
        // coat, skin and turn.
        const float reach = radius * (0.35f + 0.65f * Hash(seed, unsigned(i + 50)));
        const glm::vec3 at{std::sin(angle) * reach, 0, std::cos(angle) * reach};
        const float tall = 1.6f + 0.25f * Hash(seed, unsigned(i + 99));
        // Both sixes have to match the length of kCrowdCoats, or added coats are never worn and
        // removed ones are read past the end.
        const glm::vec4 coat = kCoats[unsigned(Hash(seed, unsigned(i + 7)) * 6) % 6];
        const glm::vec4 skin = kSkin[unsigned(Hash(seed, unsigned(i + 13)) * 3) % 3];
        const float turn = glm::degrees(angle) + 180.0f * Hash(seed, unsigned(i + 3));
        const glm::mat4 stand = At(at, turn);
        // The body parts are fractions of the height, so a taller person is scaled as a whole. The
        // legs reach 0.47 and the coat starts at 0.46, so no gap shows between them.
        crowd.Merge(Mesh::Box({0.36f, tall * 0.47f, 0.22f}, Darker(coat, 0.5f)),
                    stand * At({0, tall * 0.235f, 0}));
        crowd.Merge(Mesh::Box({0.46f, tall * 0.36f, 0.26f}, coat), stand * At({0, tall * 0.64f, 0}));
        crowd.Merge(Mesh::Box({0.2f, 0.24f, 0.22f}, skin), stand * At({0, tall * 0.92f, 0}));
    }
    return crowd;
}

Mesh Stall(glm::vec4 stripe, unsigned seed) {
    Mesh stall;
    AddBox(stall, {3.0f, 0.9f, 1.6f}, {0, 0, 0}, Palette::kWood);
    for (float x : {-1.45f, 1.45f}) {
        for (float z : {-0.75f, 0.75f}) {
            AddBox(stall, {0.08f, 2.5f, 0.08f}, {x, 0, z}, Palette::kMetal);
        }
    }
    for (int s = 0; s < 6; ++s) {
        const glm::vec4 colour = s % 2 == 0 ? stripe : glm::vec4(0.95f, 0.93f, 0.88f, 1);
        // Strips 0.52 wide at steps of 0.52 meet edge to edge, and the six together span 3.12, a
        // little more than the counter.
        stall.Merge(Mesh::Box({0.52f, 0.08f, 2.2f}, colour),
                    glm::rotate(At({-1.3f + 0.52f * float(s), 2.6f, 0.1f}), glm::radians(-10.0f), {1, 0, 0}));
    }
    static constexpr glm::vec4 kGoods[] = {
        {0.9f, 0.5f, 0.1f, 1}, {0.3f, 0.6f, 0.2f, 1}, {0.8f, 0.15f, 0.15f, 1}, {0.95f, 0.85f, 0.3f, 1}};
    for (int g = 0; g < 4; ++g) {
        AddBox(stall, {0.6f, 0.25f, 0.5f}, {-1.05f + 0.7f * float(g), 0.9f, 0.3f},
               kGoods[unsigned(Hash(seed, unsigned(g)) * 4) % 4]);
    }
    return stall;
}

Mesh Parasol(glm::vec4 canvas) {
    Mesh parasol = Mesh::Cylinder(0.45f, 0.05f, 10, glm::vec4(0.9f, 0.9f, 0.88f, 1));
    parasol.Transform(At({0, 0.75f, 0}));
    AddBox(parasol, {0.08f, 0.75f, 0.08f}, {0, 0, 0}, Palette::kMetal);
    AddBox(parasol, {0.05f, 2.3f, 0.05f}, {0, 0.75f, 0}, Palette::kMetal);
    parasol.Merge(Mesh::Cone(1.5f, 0.6f, 10, canvas), At({0, 2.6f, 0}));
    for (float x : {-0.8f, 0.8f}) {
        AddBox(parasol, {0.45f, 0.45f, 0.45f}, {x, 0, 0}, Palette::kWood);
        AddBox(parasol, {0.45f, 0.5f, 0.06f}, {x, 0.45f, x > 0 ? 0.2f : -0.2f}, Palette::kWood);
    }
    return parasol;
}

Model Lamp(float height, bool lit) {
    Model lamp;
    lamp.body = Mesh::Cylinder(0.1f, height, 8, Palette::kMetal);
    lamp.body.Transform(At({0, height / 2, 0}));
    AddBox(lamp.body, {0.08f, 0.08f, 1.3f}, {0, height - 0.1f, 0.6f}, Palette::kMetal);
    const glm::vec3 head{0.4f, 0.2f, 0.6f};
    if (lit) {
        // The lamp head goes into the glow mesh only when lit. An unlit lamp puts it in the body
        // as dark glass and leaves both glow and pool empty.
        AddBox(lamp.glow, head, {0, height - 0.35f, 1.15f}, glm::vec4(1.0f, 0.92f, 0.7f, 1));
        // The pool fades out in three rings, brightest under the lamp.
        for (int ring = 0; ring < 2; ++ring) {
            // The radii come out at 2.0 and 4.4. Each disc lies 1 cm above the one before it, so
            // they do not share a plane and flicker.
            const float radius = 2.0f + 2.4f * float(ring);
            lamp.pool.Merge(Mesh::Cylinder(radius, 0.02f, 12, glm::vec4(1.0f, 0.8f, 0.48f, 0.26f)),
                            At({0, 0.03f + 0.01f * float(ring), 1.15f}));
        }
    } else {
        AddBox(lamp.body, head, {0, height - 0.35f, 1.15f}, kDarkGlass);
    }
    return lamp;
}

Mesh Tree(float height, bool conifer) {
    Mesh tree = Mesh::Cylinder(height * 0.04f, height * 0.45f, 6, Palette::kBark);
    tree.Transform(At({0, height * 0.225f, 0}));
    if (conifer) {
        for (int tier = 0; tier < 3; ++tier) {
            // Each tier is narrower and higher than the last: for a 10 m tree the radii are 3, 2.3
            // and 1.6. The tiers are 0.36 of the height tall but only 0.17 apart, so they overlap
            // and hide the trunk between them.
            tree.Merge(Mesh::Cone(height * (0.3f - 0.07f * float(tier)), height * 0.36f, 7,
                                  Darker(Palette::kLeaf, 0.15f)),
                       At({0, height * (0.45f + 0.17f * float(tier)), 0}));
        }
    } else {
        // The main crown reaches down to 0.38 of the height, below the trunk's top at 0.45, so the
        // two stay joined. The smaller, paler one rises to 1.05, slightly above the nominal
        // height.
        tree.Merge(Mesh::Sphere(height * 0.3f, 7, 5, Palette::kLeaf), At({0, height * 0.68f, 0}));
        tree.Merge(
            Mesh::Sphere(height * 0.2f, 6, 4, glm::mix(Palette::kLeaf, glm::vec4(0.6f, 0.7f, 0.3f, 1), 0.2f)),
            At({height * 0.15f, height * 0.85f, height * 0.05f}));
    }
    return tree;
}

Mesh TowerCrane(float height, float jib, glm::vec4 paint) {
    Mesh crane;
    constexpr float kMast = 1.6f;
    for (float x : {-kMast / 2, kMast / 2}) {
        for (float z : {-kMast / 2, kMast / 2}) {
            AddBox(crane, {0.15f, height, 0.15f}, {x, 0, z}, paint);
        }
    }
    // The braces lean one way on the +z side of the mast and the other way on the -z side.
    for (float y = 2.0f; y < height; y += 3.0f) {
        AddBar(crane, {-kMast / 2, y, kMast / 2}, {kMast / 2, y + 3.0f, kMast / 2}, 0.08f, paint);
        AddBar(crane, {kMast / 2, y, -kMast / 2}, {-kMast / 2, y + 3.0f, -kMast / 2}, 0.08f, paint);
    }
    // The jib runs from x = -2 to jib - 2, and the counter arm continues from -2 the other way.
    // With a jib of 40 they cover -2 to 38 and -14 to -2, and the concrete weight hangs near the
    // far end at -13.2.
    AddBox(crane, {jib, 1.2f, 1.2f}, {jib / 2 - 2.0f, height, 0}, paint);
    AddBox(crane, {jib * 0.3f, 0.9f, 1.0f}, {-jib * 0.15f - 2.0f, height + 0.1f, 0}, paint);
    AddBox(crane, {3.0f, 2.2f, 2.0f}, {-jib * 0.28f - 2.0f, height - 1.0f, 0}, Palette::kConcrete);
    AddBox(crane, {2.0f, 2.0f, 2.0f}, {0.8f, height - 2.2f, 0}, kDarkGlass);
    // Both stays start from the top of the 6 m peak above the mast, so changing the peak's height
    // means moving their first points with it.
    AddBar(crane, {0, height + 6.0f, 0}, {jib - 3.0f, height + 1.2f, 0}, 0.1f, kSteel);
    AddBar(crane, {0, height + 6.0f, 0}, {-jib * 0.3f - 2.0f, height + 1.0f, 0}, 0.1f, kSteel);
    AddBox(crane, {0.9f, 6.0f, 0.9f}, {0, height, 0}, paint);
    // The cable hangs from the jib down to half height and the load begins where it ends: for a
    // height of 30 the cable spans 15 to 30 and the load 14.4 to 15.
    AddBox(crane, {0.05f, height * 0.5f, 0.05f}, {jib * 0.6f, height * 0.5f, 0}, kSteel);
    AddBox(crane, {1.2f, 0.6f, 1.2f}, {jib * 0.6f, height * 0.5f - 0.6f, 0}, Palette::kAwning);
    return crane;
}

Mesh GantryCrane(float height, glm::vec4 paint) {
    Mesh crane;
    constexpr float kSpan = 14.0f, kGauge = 12.0f;
    for (float x : {-kSpan / 2, kSpan / 2}) {
        for (float z : {-kGauge / 2, kGauge / 2}) {
            AddBox(crane, {1.0f, height, 1.0f}, {x, 0, z}, paint);
        }
        AddBox(crane, {1.2f, 1.2f, kGauge + 1.0f}, {x, height * 0.45f, 0}, paint);
    }
    AddBox(crane, {kSpan + 2.0f, 2.0f, 2.0f}, {0, height, -kGauge / 2}, paint);
    AddBox(crane, {kSpan + 2.0f, 2.0f, 2.0f}, {0, height, kGauge / 2}, paint);
    // The boom reaches out over the water.
    AddBox(crane, {3.0f, 2.2f, 40.0f}, {0, height + 1.0f, 12.0f}, Darker(paint, 0.1f));
    AddBox(crane, {3.4f, 3.0f, 4.0f}, {0, height - 2.6f, kGauge / 2 + 3.0f}, kDarkGlass);
    // The stay starts at the top of the 8 m post, at height + 10, and meets the top of the boom at
    // height + 3.2, 2 m short of its tip at z = 32.
    AddBar(crane, {0, height + 10.0f, -kGauge / 2}, {0, height + 3.2f, 30.0f}, 0.25f, kSteel);
    AddBox(crane, {2.0f, 8.0f, 2.0f}, {0, height + 2.0f, -kGauge / 2}, paint);
    return crane;
}

Mesh Containers(int columns, int tiers, unsigned seed) {
    static constexpr glm::vec4 kPaint[] = {{0.7f, 0.18f, 0.14f, 1},  {0.16f, 0.34f, 0.6f, 1},
                                           {0.2f, 0.5f, 0.3f, 1},    {0.85f, 0.55f, 0.15f, 1},
                                           {0.55f, 0.55f, 0.56f, 1}, {0.12f, 0.45f, 0.5f, 1}};
    constexpr glm::vec3 kBox{2.44f, 2.6f, 6.1f};
    Mesh stack;
    for (int c = 0; c < columns; ++c) {
        for (int t = 0; t < tiers; ++t) {
            if (t > 0 && Hash(seed, unsigned(c * 11 + t)) < 0.25f) {
                continue;
            }
            const glm::vec4 paint = kPaint[unsigned(Hash(seed, unsigned(c * 5 + t * 17)) * 6) % 6];
            // Centres the row on x = 0 with 5 cm between neighbours: three columns stand at -2.49,
            // 0 and 2.49.
            const float x = (float(c) - float(columns - 1) / 2.0f) * (kBox.x + 0.05f);
            AddBox(stack, kBox, {x, float(t) * kBox.y, 0}, paint);
            for (float z = -2.5f; z <= 2.6f; z += 1.25f) {
                // The ribs are 6 cm wider than the container, so 3 cm shows on each side. Five fit
                // along its length.
                AddBox(stack, {kBox.x + 0.06f, kBox.y - 0.3f, 0.12f}, {x, float(t) * kBox.y + 0.15f, z},
                       Darker(paint, 0.2f));
            }
        }
    }
    return stack;
}

Mesh Boat(float length, glm::vec4 hull) {
    Mesh boat = Mesh::Box({length * 0.3f, 1.6f, length}, hull);
    // The bow narrows to a point.
    for (glm::vec3& p : boat.positions) {
        // The hull is still centred, so positive z is its front half. A boat of length 10 is 3
        // wide at the stern and 0.45 at the bow.
        if (p.z > 0.0f) {
            p.x *= 0.15f;
        }
    }
    // The hull is 1.6 tall, so this places it from -0.4 to 1.2: part of it lies below the water
    // level at y = 0, and the deck starts at its top.
    boat.Transform(At({0, 0.4f, 0}));
    AddBox(boat, {length * 0.3f - 0.1f, 0.15f, length * 0.9f}, {0, 1.2f, -0.05f * length}, Palette::kWood);
    AddBox(boat, {length * 0.2f, 1.8f, length * 0.22f}, {0, 1.35f, -0.15f * length},
           glm::vec4(0.92f, 0.92f, 0.9f, 1));
    AddBox(boat, {length * 0.2f + 0.02f, 0.5f, length * 0.18f}, {0, 2.4f, -0.15f * length}, kDarkGlass);
    AddBox(boat, {0.12f, length * 0.55f, 0.12f}, {0, 1.3f, 0.1f * length}, Palette::kMetal);
    return boat;
}

// Draws one flat side of a truss in the plane z = 0, centred on x. The callback sees each member's
// bounding box before it is built and can leave that member out, for example to keep an opening
// clear.
Mesh TrussFace(float length, float height, float bay, glm::vec4 paint, const KeepMember& keepMember) {
    Mesh truss;
    auto member = [&](glm::vec3 a, glm::vec3 b, float thickness) {
        // The ends are sorted into low and high corners because diagonals may run downwards. The
        // half thickness is added so that the box covers the bar's body and not just its centre
        // line.
        const glm::vec3 lo = glm::min(a, b) - glm::vec3(thickness / 2),
                        hi = glm::max(a, b) + glm::vec3(thickness / 2);
        if (keepMember(lo, hi)) {
            AddBar(truss, a, b, thickness, paint);
        }
    };
    // The bay length is a target: 50 m with bays of 8 gives 6 bays, stretched to 8.33 so that they
    // fill the length exactly. The value passed has to be above zero.
    const int bays = std::max(1, int(length / bay));
    const float step = length / float(bays);
    for (int b = 0; b < bays; ++b) {
        const float x0 = -length / 2 + float(b) * step, x1 = x0 + step;
        member({x0, height, 0}, {x1, height, 0}, 0.6f);
        member({x0, 0, 0}, {x1, 0, 0}, 0.5f);
        member({x0, 0, 0}, {x0, height, 0}, 0.35f);
        // Diagonals rise in the left half and fall in the right, mirroring about the middle. With
        // an odd number of bays the middle one falls.
        member(b < bays / 2 ? glm::vec3(x0, 0, 0) : glm::vec3(x0, height, 0),
               b < bays / 2 ? glm::vec3(x1, height, 0) : glm::vec3(x1, 0, 0), 0.3f);
    }
    // Each bay draws only its left post, so the last one has to be closed here.
    member({length / 2, 0, 0}, {length / 2, height, 0}, 0.35f);
    return truss;
}

Mesh Scaffold(float width, float height, float floor) {
    static constexpr glm::vec4 kPole{0.55f, 0.56f, 0.58f, 1};
    static constexpr glm::vec4 kBoard{0.62f, 0.5f, 0.32f, 1};
    static constexpr glm::vec4 kNet{0.2f, 0.45f, 0.35f, 1};
    Mesh scaffold;
    const int bays = std::max(1, int(width / 2.5f));
    const float bay = width / float(bays);
    // One more row of poles than bays, to close the far end: a width of 12 gives 4 bays of 3 m and
    // poles at -6, -3, 0, 3 and 6.
    for (int b = 0; b <= bays; ++b) {
        const float x = -width / 2 + float(b) * bay;
        for (float z : {0.0f, 1.2f}) {
            AddBox(scaffold, {0.07f, height, 0.07f}, {x, 0, z}, kPole);
        }
    }
    // The floor height is also the step, so it has to be above zero or the loop never ends.
    for (float y = floor; y < height; y += floor) {
        AddBox(scaffold, {width, 0.06f, 0.06f}, {0, y + 1.0f, 1.2f}, kPole);
        AddBox(scaffold, {width, 0.06f, 1.3f}, {0, y, 0.6f}, kBoard);
    }
    for (int b = 0; b < bays; b += 2) {
        const float x = -width / 2 + float(b) * bay;
        AddBar(scaffold, {x, 0, 1.25f}, {x + bay, std::min(height, bay * 2.0f), 1.25f}, 0.06f, kPole);
    }
    // Netting over part of the face.
    AddBox(scaffold, {width * 0.45f, height * 0.5f, 0.04f}, {width * 0.25f, height * 0.45f, 1.3f}, kNet);
    return scaffold;
}

Mesh Stand(float width, int tiers, glm::vec4 seats) {
    Mesh stand;
    for (int t = 0; t < tiers; ++t) {
        const glm::vec4 colour = t % 2 == 0 ? seats : Darker(seats, 0.2f);
        // Every tier is a solid block from the ground, 0.9 higher and 1 m further back than the
        // one in front, so no undersides need closing.
        AddBox(stand, {width, 0.9f * float(t + 1), 1.0f}, {0, 0, -float(t) * 1.0f}, colour);
    }
    // The canopy's base is 3 m above the top tier, exactly the length of the posts below; the two
    // numbers have to change together.
    AddBox(stand, {width, 0.4f, float(tiers) + 1.0f}, {0, 0.9f * float(tiers) + 3.0f, -float(tiers) / 2},
           Palette::kConcrete);
    // Five posts, a quarter of the width apart. The extra 0.1 keeps rounding from dropping the
    // last one. The width has to be above zero, since the step depends on it.
    for (float x = -width / 2; x <= width / 2 + 0.1f; x += width / 4) {
        AddBox(stand, {0.3f, 3.0f, 0.3f}, {x, 0.9f * float(tiers), -float(tiers) + 0.5f}, Palette::kMetal);
    }
    return stand;
}

Model Floodlight(float height, bool lit) {
    Model light;
    light.body = Mesh::Cylinder(0.45f, height, 8, Palette::kConcrete);
    light.body.Transform(At({0, height / 2, 0}));
    AddBox(light.body, {6.0f, 3.6f, 0.5f}, {0, height, -0.3f}, Palette::kMetal);
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 4; ++c) {
            // The lamps are drawn either way and only change mesh and colour, so an unlit
            // floodlight keeps its shape and has an empty glow mesh.
            Mesh& into = lit ? light.glow : light.body;
            AddBox(into, {1.1f, 0.8f, 0.2f},
                   {-2.1f + 1.4f * float(c), height + 0.3f + 1.1f * float(row), 0.0f},
                   lit ? glm::vec4(1.0f, 0.97f, 0.86f, 1) : glm::vec4(0.78f, 0.8f, 0.82f, 1));
        }
    }
    return light;
}

Mesh Shelter(float width) {
    Mesh shelter;
    AddBox(shelter, {width, 0.15f, 1.8f}, {0, 2.5f, 0}, Palette::kMetal);
    // The wall and both posts stand at the back, which leaves the +z side open.
    AddBox(shelter, {width, 2.2f, 0.06f}, {0, 0.2f, -0.85f}, glm::vec4(0.55f, 0.68f, 0.72f, 1));
    for (float x : {-width / 2, width / 2}) {
        AddBox(shelter, {0.1f, 2.5f, 0.1f}, {x, 0, -0.85f}, Palette::kMetal);
    }
    AddBox(shelter, {1.1f, 1.8f, 0.15f}, {width / 2 + 0.8f, 0.4f, 0}, glm::vec4(0.9f, 0.85f, 0.6f, 1));
    AddBox(shelter, {width * 0.8f, 0.1f, 0.4f}, {0, 0.45f, -0.6f}, Palette::kWood);
    return shelter;
}

Mesh Fence(float length, float height, glm::vec4 colour) {
    Mesh fence;
    AddBox(fence, {length, height * 0.85f, 0.05f}, {0, height * 0.1f, 0}, colour);
    // Posts are counted from the left end, with 0.01 of slack for rounding. A length of 10 puts
    // the fifth post on the right end; a length of 11 leaves the last metre of panel beyond it.
    for (float x = -length / 2; x <= length / 2 + 0.01f; x += 2.5f) {
        AddBox(fence, {0.1f, height, 0.1f}, {x, 0, 0}, Palette::kMetal);
        AddBox(fence, {0.6f, 0.15f, 0.5f}, {x, 0, 0}, Palette::kConcrete);
    }
    return fence;
}

Mesh Hedge(float length) {
    Mesh hedge;
    AddBox(hedge, {length, 0.5f, 1.1f}, {0, 0, 0}, Palette::kConcrete);
    AddBox(hedge, {length - 0.2f, 0.7f, 0.9f}, {0, 0.5f, 0}, Darker(Palette::kLeaf, 0.1f));
    return hedge;
}

Mesh Cordon(float length) {
    static constexpr glm::vec4 kOrange{0.95f, 0.45f, 0.1f, 1};
    Mesh cordon;
    for (float x = -length / 2; x <= length / 2 + 0.01f; x += 1.8f) {
        cordon.Merge(Mesh::Cone(0.2f, 0.7f, 8, kOrange), At({x, 0.35f, 0.6f}));
    }
    AddBox(cordon, {length, 0.25f, 0.08f}, {0, 0.8f, 0}, glm::vec4(0.95f, 0.95f, 0.92f, 1));
    // Two centimetres thicker than the pale board it crosses, so it shows on both faces instead of
    // sharing their planes.
    AddBox(cordon, {length * 0.5f, 0.25f, 0.1f}, {0, 0.8f, 0}, Palette::kAwning);
    for (float x : {-length / 2, length / 2}) {
        AddBox(cordon, {0.1f, 0.9f, 0.5f}, {x, 0, 0}, Palette::kMetal);
    }
    return cordon;
}

// Positions scale with the given area but the objects keep their size. The area therefore has to
// be well inside the roof, as with the 60 percent Facade passes, or they hang over the edge.
Mesh RoofClutter(float width, float depth, unsigned seed) {
    Mesh roof;
    const glm::vec4 hut{0.55f, 0.54f, 0.52f, 1};
    AddBox(roof, {2.6f, 2.6f, 2.6f}, {-width * 0.3f, 0, -depth * 0.2f}, hut);
    AddBox(roof, {1.6f, 0.9f, 1.2f}, {width * 0.2f, 0, depth * 0.25f}, glm::vec4(0.7f, 0.72f, 0.72f, 1));
    AddBox(roof, {0.6f, 1.4f, 0.6f}, {width * 0.35f, 0, -depth * 0.3f}, kSteel);
    if (Hash(seed, 3) < 0.6f) {
        // The tank is centred at 2.6 and is 2 m tall, so its underside rests on the 1.6 m legs.
        roof.Merge(Mesh::Cylinder(1.0f, 2.0f, 10, Palette::kMetal), At({width * 0.05f, 2.6f, depth * 0.1f}));
        for (float x : {-0.7f, 0.7f}) {
            AddBox(roof, {0.12f, 1.6f, 0.12f}, {width * 0.05f + x, 0, depth * 0.1f}, Palette::kMetal);
        }
    }
    // The mast shares the hut's position and starts at its roof, 2.6 up. The seed makes it between
    // 4.5 and 7.5 tall.
    AddBox(roof, {0.06f, 4.5f + 3.0f * Hash(seed, 9), 0.06f}, {-width * 0.3f, 2.6f, -depth * 0.2f}, kSteel);
    return roof;
}

Mesh Moon(float radius) {
    Mesh moon = Mesh::Sphere(radius, 14, 10, glm::vec4(0.95f, 0.94f, 0.86f, 1));
    // Darker seas on the face toward the post.
    moon.Merge(Mesh::Sphere(radius * 0.3f, 8, 6, glm::vec4(0.78f, 0.78f, 0.74f, 1)),
               At({radius * 0.3f, radius * 0.25f, radius * 0.82f}));
    // The patch centres lie a little inside the surface, at about 0.91 and 0.94 of the radius, so
    // part of each sphere breaks through. Both are on the +z side, which has to be turned to the
    // viewer.
    moon.Merge(Mesh::Sphere(radius * 0.22f, 8, 6, glm::vec4(0.8f, 0.8f, 0.76f, 1)),
               At({-radius * 0.35f, -radius * 0.2f, radius * 0.85f}));
    return moon;
}

}  // namespace content::art
