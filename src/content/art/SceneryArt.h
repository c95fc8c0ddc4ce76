#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Node.h"
#include "platform/render/Mesh.h"

// The low-poly pieces mission places are made of: flat-shaded boxes and cylinders in
// warm, slightly faded colours. Every piece stands on its node's origin (its base
// centre), faces +z, and is drawn from vertex colours. Solid pieces get a box
// collider and a scenery hit zone, so a bullet that strikes them chips stone.
namespace content::art {

struct Palette {
    static constexpr glm::vec4 kPlaster{0.86f, 0.78f, 0.64f, 1.0f};
    static constexpr glm::vec4 kBrick{0.68f, 0.38f, 0.28f, 1.0f};
    static constexpr glm::vec4 kConcrete{0.62f, 0.62f, 0.6f, 1.0f};
    static constexpr glm::vec4 kAsphalt{0.22f, 0.23f, 0.25f, 1.0f};
    static constexpr glm::vec4 kPavement{0.58f, 0.56f, 0.52f, 1.0f};
    static constexpr glm::vec4 kMarking{0.92f, 0.9f, 0.82f, 1.0f};
    static constexpr glm::vec4 kRoof{0.36f, 0.32f, 0.3f, 1.0f};
    static constexpr glm::vec4 kGlass{0.18f, 0.24f, 0.3f, 1.0f};
    static constexpr glm::vec4 kLitGlass{1.0f, 0.84f, 0.5f, 1.0f};
    static constexpr glm::vec4 kDoor{0.3f, 0.2f, 0.14f, 1.0f};
    static constexpr glm::vec4 kMetal{0.3f, 0.32f, 0.34f, 1.0f};
    static constexpr glm::vec4 kLeaf{0.34f, 0.5f, 0.26f, 1.0f};
    static constexpr glm::vec4 kBark{0.4f, 0.28f, 0.18f, 1.0f};
    static constexpr glm::vec4 kWood{0.6f, 0.44f, 0.28f, 1.0f};
    static constexpr glm::vec4 kAwning{0.78f, 0.28f, 0.22f, 1.0f};
};

struct BuildingSpec {
    glm::vec3 size{12.0f, 15.0f, 10.0f};  // width (x), height, depth (z)
    glm::vec4 wall = Palette::kPlaster;
    bool litWindows = false;  // some windows glow, for dusk and night
    bool door = true;         // a door in the middle of the front (+z) face
    bool awning = false;      // a shop awning over the door
};

// A block with rows of windows on every face, a parapet round the flat roof and a door.
engine::Node& Building(engine::Node& parent, const std::string& name, glm::vec3 at,
                       const BuildingSpec& sheet = {}, float yawDegrees = 0.0f);
// A straight road along the node's z axis: asphalt, dashed centre line and kerbed
// pavements either side. Not solid: the ground under it already is.
engine::Node& Street(engine::Node& parent, const std::string& name, glm::vec3 at, float length,
                     float width = 10.0f, float yawDegrees = 0.0f);
engine::Node& StreetLamp(engine::Node& parent, const std::string& name, glm::vec3 at, bool lit = false);
engine::Node& Tree(engine::Node& parent, const std::string& name, glm::vec3 at, float height = 6.0f);
engine::Node& Bench(engine::Node& parent, const std::string& name, glm::vec3 at, float yawDegrees = 0.0f);
engine::Node& Crate(engine::Node& parent, const std::string& name, glm::vec3 at, float side = 1.2f);
// A low concrete barrier, the kind that closes a lane.
engine::Node& Barrier(engine::Node& parent, const std::string& name, glm::vec3 at, float length = 3.0f,
                      float yawDegrees = 0.0f);

// Adds to a plain block of `sheet.size` (standing on the origin) what makes it read as a building:
// a darker plinth, rows of windows with sills on every face, a parapet round the roof with a stair
// head and a water tank, and the door when the building has one.
void DressBuilding(engine::Mesh& mesh, const BuildingSpec& sheet);
// Draws `mesh` (made flat-shaded) on `node` from vertex colours.
void Draw(engine::Node& node, engine::Mesh mesh, const std::string& name);
// A box collider of `size` standing on the node's origin, with a scenery hit zone.
void MakeSolid(engine::Node& node, glm::vec3 size);

}  // namespace content::art
