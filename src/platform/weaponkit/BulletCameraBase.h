#pragma once

#include "platform/core/Component.h"

namespace engine {

class Node;

// The part of the bullet camera that damage handling talks to: when a character dies from a shot,
// the camera is told which part of the dead body to look at. Found with FindFirst<BulletCameraBase>().
class BulletCameraBase : public Component {
  public:
    virtual void SetLookTarget(Node& target) = 0;
};

}  // namespace engine
