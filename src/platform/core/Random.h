#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's random numbers: seedable so scripted runs and tests repeat.
class Random {
  public:
    static void Seed(uint32_t seed);
    // A float in [a, b], both ends included.
    static float Range(float a, float b);
    // An int in [a, b): b is never returned; a when the range is empty.
    static int Range(int a, int b);
    // A float in [0, 1].
    static float Value();

  private:
    static std::mt19937& generator();
};

}  // namespace engine
