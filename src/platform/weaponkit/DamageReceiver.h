#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Node;

// What a hit zone talks to on its character: the game's damage component implements it, so the
// weapon kit never needs the game's headers.
class DamageReceiver : public Component {
  public:
    // Takes a hit; true when the character is dead after it (or already was).
    virtual bool ApplyDamage(int damage, glm::vec3 velosity, Node* hit, float distance, int suffix) = 0;
    // Records whether the hit was a head shot (and counts it).
    virtual void ShotDetector(bool value) = 0;
};

}  // namespace engine
