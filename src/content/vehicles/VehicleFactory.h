#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"

namespace engine {
class Node;
}
class TyreRotation;

namespace content {

enum class VehicleKind { Car, Van, Bus, Helicopter };

struct VehicleSpec {
    std::string name;
    VehicleKind kind = VehicleKind::Car;
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    glm::vec4 color{0.8f, 0.1f, 0.1f, 1.0f};
    float wheelSpeed = 0.0f;     // degrees per frame for TyreRotation (the rotor of a helicopter)
    bool withPathMover = false;  // add a PathMover for a route the mission fills in
};

// What the missions reach into on a built vehicle.
struct Vehicle {
    engine::Node* root = nullptr;
    std::vector<engine::Ref<TyreRotation>> wheels;
};

// Low-poly vehicles: a kinematic box body that path movers drive, bullets spark on (a plain hit
// zone) and parking zones notice, with spinning wheels (or rotors) named WheelFL, WheelFR, ...
class VehicleFactory {
  public:
    static Vehicle Make(engine::Node& parent, const VehicleSpec& sheet);
};

}  // namespace content
