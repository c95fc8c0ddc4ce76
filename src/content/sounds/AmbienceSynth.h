#pragma once

#include "content/sounds/Synth.h"

namespace content {

// The sound of each kind of place as a seamless loop, layered from what is heard there:
// traffic, voices, water, wind, machines, weather. Each layer is brought to the same
// loudness before the recipe weighs it, and events that run past the end of the loop
// come back at its start, so the join cannot be heard. Energy stays low: a city is a
// rumble and a murmur, not a hiss.
class AmbienceSynth {
  public:
    static constexpr float kLoopSeconds = 8.0f;

    static Synth::Samples Street();
    static Synth::Samples Market();
    static Synth::Samples Harbour();
    static Synth::Samples Bridge();
    static Synth::Samples BuildingSite();
    static Synth::Samples Stadium();
    static Synth::Samples Night();
    static Synth::Samples Rain();
    static Synth::Samples Field();
};

}  // namespace content
