#pragma once

struct EnvironmentEntry;

namespace engine {
class Node;
}

namespace content {

// The place a mission plays in, from its "environment" entry in data/missions.json: the sky and
// light of its time of day, the wind, a flat ground and the boxes that make its buildings, stalls,
// piers and cover. Every solid box is a collider, so walls stop bullets; the ground stays one box
// because long rays over big meshes are slow.
class MissionEnvironment {
  public:
    // Builds the place under `mission` (node "Place"). Unknown sky names fall back to noon.
    static void Build(engine::Node& mission, const EnvironmentEntry& environment);
};

}  // namespace content
