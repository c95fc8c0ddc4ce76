#pragma once

namespace engine {

// A component that wants to hear when its character is hit (the kit's own enemies flinch).
// The game's damage component tells every one of these on the character's node.
class HitListener {
  public:
    virtual ~HitListener() = default;
    virtual void OnHit() = 0;
};

}  // namespace engine
