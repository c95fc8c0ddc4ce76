#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/art/PlaceArt.h"
#include "missions/MissionEntry.h"

namespace content {

// One piece of a landmark, placed in the world.
struct LandmarkPiece {
    std::string name;
    art::Model model;
    glm::vec3 at{0.0f};
    float yaw = 0.0f;
    bool flat = false;  // lies on the ground and hides nothing
};

// What names a place at a glance from the post, the thing its briefing points to: the hotel's
// canopy and signs, the bank's portico, the bus station's bays and buses, the embassy's gate, flag
// and guard post, the cafe's terrace of umbrellas. Each is built on the authored block it belongs
// to (the "Hotel", "Bank", "Terminal", "Embassy" or "Cafe" prop), facing the post, and a piece that
// would stand between the post and a character or vehicle anywhere on its way is left out.
class Landmarks {
  public:
    // The pieces for a place of the kit; none for a kit without a landmark or a mission without
    // the block it stands on.
    static std::vector<LandmarkPiece> For(SceneryKit kit, const MissionEntry& entry);
    // Block capitals of `text` (the letters the signs use), `cell` metres to a stroke, standing on
    // y = 0, centred on x, facing +z.
    static engine::Mesh Letters(const std::string& text, float cell, float depth, glm::vec4 colour);
};

}  // namespace content
