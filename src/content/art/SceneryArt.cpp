/*
 * Builds low-poly scenery by merging coloured boxes, cylinders and cones into one mesh per piece
 * and hanging it on a new child node. Every builder takes the same path: Piece places the node,
 * the mesh is assembled standing on y = 0, Draw hands it to a renderer and, except for Street,
 * MakeSolid adds a collider and hit zone. Building also passes its plain block through
 * DressBuilding, which works on a bare mesh and needs no node.
 */
#include "content/art/SceneryArt.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/ImpactPuff.h"
#include "content/sounds/SoundBank.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weaponkit/HitZone.h"

namespace content::art {
namespace {

using engine::Mesh;
using engine::Node;

// A wall is cut into whole floors and columns by these and the remainder stays bare: 15 m gives
// four floors, and anything under 3.2 m gives none.
constexpr float kFloorHeight = 3.2f;
constexpr float kWindowPitch = 3.0f;

// The turn is applied first and the move second, so a part spins about its own centre and not
// about the building's.
glm::mat4 At(glm::vec3 position, float yawDegrees = 0.0f) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yawDegrees), {0, 1, 0});
}

// A box whose base sits at `base`.
void AddBox(Mesh& mesh, glm::vec3 size, glm::vec3 base, glm::vec4 colour) {
    mesh.Merge(Mesh::Box(size, colour), At(base + glm::vec3(0, size.y / 2, 0)));
}

Node& Piece(Node& parent, const std::string& name, glm::vec3 at, float yawDegrees) {
    Node& node = parent.CreateChild(name);
    node.SetLocalPosition(at);
    node.SetLocalEulerAngles({0, yawDegrees, 0});
    return node;
}

// The same window pattern on every launch, a few lit where people are home.
bool IsLit(int floor, int column, int face) {
    // Pure arithmetic with no random source: two of the seven remainders count as lit, so on face
    // 0 columns 0 and 5 of the first seven glow (15 % 7 = 1).
    return (floor * 7 + column * 3 + face * 5) % 7 < 2;
}

void AddWindowRows(Mesh& mesh, const BuildingSpec& sheet) {
    const glm::vec3 size = sheet.size;
    const int floors = static_cast<int>(size.y / kFloorHeight);
    // Faces run +z, -z, +x, -x: the first two spread their columns along x, the other two along z.
    for (int face = 0; face < 4; ++face) {
        const bool alongX = face < 2;
        const float width = alongX ? size.x : size.z;
        const float sign = face % 2 == 0 ? 1.0f : -1.0f;
        const int columns = static_cast<int>(width / kWindowPitch);
        // Centres the row on the wall: 12 m gives four columns and a first centre at -4.5, so they
        // stand at -4.5, -1.5, 1.5 and 4.5. A wall under 3 m gives no columns and is left blank.
        const float first = -(static_cast<float>(columns) - 1.0f) * kWindowPitch / 2.0f;
        for (int floor = 0; floor < floors; ++floor) {
            for (int c = 0; c < columns; ++c) {
                // The front door takes the ground floor's middle window.
                if (sheet.door && face == 0 && floor == 0 && c == columns / 2) {
                    continue;
                }
                const float across = first + static_cast<float>(c) * kWindowPitch;
                const float y = 1.1f + static_cast<float>(floor) * kFloorHeight;
                const glm::vec4 colour =
                    sheet.litWindows && IsLit(floor, c, face) ? Palette::kLitGlass : Palette::kGlass;
                const glm::vec3 where = alongX ? glm::vec3(across, y, sign * size.z / 2)
                                               : glm::vec3(sign * size.x / 2, y, across);
                // The glass is the outer face of a pane 12 cm deep set into the wall, turned to
                // look out of this side: a box there spent ten more triangles on faces no one sees.
                const glm::vec3 outward = alongX ? glm::vec3(0, 0, sign) : glm::vec3(sign, 0, 0);
                const float turn = alongX ? (sign > 0 ? 0.0f : 180.0f) : (sign > 0 ? 90.0f : -90.0f);
                // The pane stands 6 cm proud of the wall; in the same plane the two surfaces would
                // flicker.
                mesh.Merge(Mesh::Pane({1.4f, 1.7f}, colour),
                           At(where + outward * 0.06f + glm::vec3(0, 1.7f / 2, 0), turn));
                // A sill under each window catches the light.
                const glm::vec3 sill = alongX ? glm::vec3(1.6f, 0.12f, 0.3f) : glm::vec3(0.3f, 0.12f, 1.6f);
                AddBox(mesh, sill, where - glm::vec3(0, 0.12f, 0), glm::mix(sheet.wall, glm::vec4(1), 0.3f));
            }
        }
    }
}

void AddRoof(Mesh& mesh, const BuildingSpec& sheet) {
    const glm::vec3 size = sheet.size;
    const glm::vec4 edge = glm::mix(sheet.wall, glm::vec4(0, 0, 0, 1), 0.25f);
    constexpr float kParapet = 0.7f, kThick = 0.35f;
    AddBox(mesh, {size.x, 0.1f, size.z}, {0, size.y, 0}, Palette::kRoof);
    AddBox(mesh, {size.x + 0.2f, kParapet, kThick}, {0, size.y, size.z / 2}, edge);
    AddBox(mesh, {size.x + 0.2f, kParapet, kThick}, {0, size.y, -size.z / 2}, edge);
    AddBox(mesh, {kThick, kParapet, size.z}, {size.x / 2, size.y, 0}, edge);
    AddBox(mesh, {kThick, kParapet, size.z}, {-size.x / 2, size.y, 0}, edge);
    // A stair head and a water tank break the skyline.
    AddBox(mesh, {2.4f, 2.4f, 2.4f}, {-size.x / 4, size.y, -size.z / 5}, edge);
    // A cylinder is centred on its origin and, unlike AddBox, nothing lifts it here: 0.8 is half
    // its 1.6 m height.
    mesh.Merge(Mesh::Cylinder(0.9f, 1.6f, 10, Palette::kMetal), At({size.x / 4, size.y + 0.8f, size.z / 6}));
}

void AddEntrance(Mesh& mesh, const BuildingSpec& sheet) {
    const float front = sheet.size.z / 2;
    // Centred on the wall line, the door sticks out 7 cm, which clears the plinth's 5 cm; a
    // thinner door would vanish behind it at the bottom.
    AddBox(mesh, {1.6f, 2.4f, 0.14f}, {0, 0, front}, Palette::kDoor);
    AddBox(mesh, {2.2f, 0.15f, 1.0f}, {0, 0, front + 0.4f}, Palette::kConcrete);
    if (sheet.awning) {
        mesh.Merge(Mesh::Box({4.0f, 0.12f, 1.6f}, Palette::kAwning),
                   glm::rotate(At({0, 3.0f, front + 0.8f}), glm::radians(-12.0f), {1, 0, 0}));
    }
}

}  // namespace

void DressBuilding(Mesh& mesh, const BuildingSpec& sheet) {
    // A darker plinth grounds the block.
    AddBox(mesh, {sheet.size.x + 0.1f, 0.8f, sheet.size.z + 0.1f}, {0, 0, 0},
           glm::mix(sheet.wall, glm::vec4(0, 0, 0, 1), 0.35f));
    AddWindowRows(mesh, sheet);
    AddRoof(mesh, sheet);
    if (sheet.door) {
        AddEntrance(mesh, sheet);
    }
}

// Takes the mesh by value and moves it into shared ownership, so a caller that is done with its
// mesh should move it in. The material gets a name and no colour, which leaves the vertex colours
// to show.
void Draw(Node& node, Mesh mesh, const std::string& name) {
    mesh.MakeFlat();
    node.AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)),
                                            engine::MakeMaterial(name));
}

void MakeSolid(Node& node, glm::vec3 size) {
    auto& box = node.AddComponent<engine::BoxCollider>(size);
    box.SetCenter({0, size.y / 2, 0});
    auto& zone = node.AddComponent<engine::HitZone>(engine::HitZone::Kind::Plain);
    zone.hitSound = SoundBank::Get().stoneImpact;
    zone.hitEffect = ImpactPuff::Template();
    zone.hitEffectSeconds = ImpactPuff::kSettle;
}

Node& Building(Node& parent, const std::string& name, glm::vec3 at, const BuildingSpec& sheet,
               float yawDegrees) {
    Node& node = Piece(parent, name, at, yawDegrees);
    Mesh mesh = Mesh::Box(sheet.size, sheet.wall);
    mesh.Transform(At({0, sheet.size.y / 2, 0}));
    DressBuilding(mesh, sheet);
    Draw(node, std::move(mesh), name);
    // The collider ends at the wall block: parapet, stair head, tank and awning are drawn but stop
    // nothing.
    MakeSolid(node, sheet.size);
    return node;
}

Node& Street(Node& parent, const std::string& name, glm::vec3 at, float length, float width,
             float yawDegrees) {
    Node& node = Piece(parent, name, at, yawDegrees);
    constexpr float kPavement = 3.0f, kKerb = 0.15f;
    Mesh mesh = Mesh::Box({width, 0.04f, length}, Palette::kAsphalt);
    mesh.Transform(At({0, 0.02f, 0}));
    // Dashes of 3 m start every 6 m, the first 1.5 m in from the end: on a 30 m road they start at
    // -13.5, -7.5, -1.5, 4.5 and 10.5.
    for (float z = -length / 2 + 1.5f; z < length / 2 - 1.0f; z += 6.0f) {
        AddBox(mesh, {0.2f, 0.02f, 3.0f}, {0, 0.04f, z + 1.5f}, Palette::kMarking);
    }
    for (float side : {-1.0f, 1.0f}) {
        // Puts the pavement's inner edge on the road's edge: a 10 m road gives a centre at 6.5 and
        // a strip from 5 to 8.
        AddBox(mesh, {kPavement, kKerb, length}, {side * (width + kPavement) / 2, 0, 0}, Palette::kPavement);
    }
    Draw(node, std::move(mesh), name);
    return node;
}

Node& StreetLamp(Node& parent, const std::string& name, glm::vec3 at, bool lit) {
    Node& node = Piece(parent, name, at, 0.0f);
    Mesh mesh = Mesh::Cylinder(0.09f, 5.0f, 8, Palette::kMetal);
    mesh.Transform(At({0, 2.5f, 0}));
    AddBox(mesh, {0.08f, 0.08f, 1.1f}, {0, 4.9f, 0.5f}, Palette::kMetal);
    // `lit` changes the head's colour and nothing else; no light source is added here.
    AddBox(mesh, {0.35f, 0.18f, 0.5f}, {0, 4.75f, 1.0f}, lit ? Palette::kLitGlass : Palette::kGlass);
    Draw(node, std::move(mesh), name);
    MakeSolid(node, {0.2f, 5.0f, 0.2f});
    return node;
}

Node& Tree(Node& parent, const std::string& name, glm::vec3 at, float height) {
    Node& node = Piece(parent, name, at, 0.0f);
    const float trunk = height * 0.4f;
    Mesh mesh = Mesh::Cylinder(height * 0.035f, trunk, 7, Palette::kBark);
    mesh.Transform(At({0, trunk / 2, 0}));
    // Three stacked cones read as a tree even at a hundred metres.
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier is narrower and starts 0.18 of the height above the last, while a cone is 0.34
        // tall, so they overlap without gaps. For 6 m the radii are 1.92, 1.5 and 1.08.
        const float radius = height * (0.32f - 0.07f * static_cast<float>(tier));
        const float y = trunk * 0.8f + static_cast<float>(tier) * height * 0.18f;
        const glm::vec4 leaf = glm::mix(Palette::kLeaf, glm::vec4(0.6f, 0.7f, 0.3f, 1), 0.12f * float(tier));
        mesh.Merge(Mesh::Cone(radius, height * 0.34f, 8, leaf), At({0, y + height * 0.17f, 0}));
    }
    Draw(node, std::move(mesh), name);
    // Only the trunk is solid; the leaves let a bullet through.
    MakeSolid(node, {height * 0.08f, trunk, height * 0.08f});
    return node;
}

Node& Bench(Node& parent, const std::string& name, glm::vec3 at, float yawDegrees) {
    Node& node = Piece(parent, name, at, yawDegrees);
    Mesh mesh;
    AddBox(mesh, {1.8f, 0.08f, 0.45f}, {0, 0.45f, 0}, Palette::kWood);
    AddBox(mesh, {1.8f, 0.4f, 0.06f}, {0, 0.55f, -0.22f}, Palette::kWood);
    for (float x : {-0.8f, 0.8f}) {
        AddBox(mesh, {0.08f, 0.45f, 0.4f}, {x, 0, 0}, Palette::kMetal);
    }
    Draw(node, std::move(mesh), name);
    MakeSolid(node, {1.8f, 0.9f, 0.5f});
    return node;
}

Node& Crate(Node& parent, const std::string& name, glm::vec3 at, float side) {
    Node& node = Piece(parent, name, at, 0.0f);
    Mesh mesh = Mesh::Box(glm::vec3(side), Palette::kWood);
    mesh.Transform(At({0, side / 2, 0}));
    const glm::vec4 slat = glm::mix(Palette::kWood, glm::vec4(0, 0, 0, 1), 0.3f);
    for (float y : {0.1f * side, 0.8f * side}) {
        // The bands stand 2 cm proud of each side, so their faces do not share a plane with the
        // crate's.
        AddBox(mesh, {side + 0.04f, 0.1f * side, side + 0.04f}, {0, y, 0}, slat);
    }
    Draw(node, std::move(mesh), name);
    MakeSolid(node, glm::vec3(side));
    return node;
}

Node& Barrier(Node& parent, const std::string& name, glm::vec3 at, float length, float yawDegrees) {
    Node& node = Piece(parent, name, at, yawDegrees);
    Mesh mesh;
    AddBox(mesh, {length, 0.35f, 0.6f}, {0, 0, 0}, Palette::kConcrete);
    AddBox(mesh, {length, 0.55f, 0.25f}, {0, 0.35f, 0}, Palette::kConcrete);
    // Two centimetres deeper than the upper block, so the stripe shows on both long sides.
    AddBox(mesh, {length * 0.3f, 0.12f, 0.27f}, {0, 0.6f, 0}, Palette::kAwning);
    Draw(node, std::move(mesh), name);
    MakeSolid(node, {length, 0.9f, 0.6f});
    return node;
}

}  // namespace content::art
