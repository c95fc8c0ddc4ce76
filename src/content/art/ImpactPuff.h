#pragma once

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace content {

// The dust a bullet kicks up where it strikes the street, a wall or a car: a pale cloud that swells
// at once, hangs there and settles, big enough to read through the scope at the longest range. It
// hangs past the bolt's cycle, so a player who missed still sees where the shot went when the next
// round is ready and can correct onto it. The hit zone removes it once it has settled.
class ImpactPuff : public engine::Component {
  public:
    static constexpr float kRadius = 0.4f;  // metres, at its fullest
    static constexpr float kSwell = 0.12f;  // seconds to reach it
    static constexpr float kHang = 2.6f;    // seconds it stays at its fullest
    static constexpr float kSettle = 3.6f;  // seconds until it is gone

    static engine::Template Template();

    // Its size (0..1 of the full radius) at an age in seconds.
    static float SizeAt(double age);

    void OnStart() override;
    void Update() override;

  private:
    // Cleared when: the puff is spawned.
    double bornAt_ = 0.0;
};

}  // namespace content
