#pragma once

#include "content/sounds/Synth.h"

namespace content {

// The rifle's report and what a bullet sounds like where it lands. The report is a
// short bright crack over a low boom; what follows it is the place's answer: facades
// slap it back in a street, open ground lets it roll away.
class GunSounds {
  public:
    static Synth::Samples ShotInStreets();
    static Synth::Samples ShotInTheOpen();

    static Synth::Samples FleshHit();
    static Synth::Samples StoneHit();
    static Synth::Samples MetalHit();
};

}  // namespace content
