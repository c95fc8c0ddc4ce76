#include "platform/core/Random.h"

#include "platform/core/AppStatics.h"

namespace engine {
namespace {
constexpr uint32_t kDefaultSeed = 5489u;
// Cleared when: an app starts (back to the default seed).
AppStatics::OnAppStart resetRandom{[] { Random::Seed(kDefaultSeed); }};
}  // namespace

std::mt19937& Random::generator() {
    static std::mt19937 engine{kDefaultSeed};
    return engine;
}

void Random::Seed(uint32_t seed) {
    generator().seed(seed);
}

float Random::Range(float a, float b) {
    if (b < a) {
        std::swap(a, b);
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Draw in [0, 1) and stretch to include b, as a designer's "between a and b" means.
    double t = unit(generator()) * (1.0 + 1e-7);
    if (t > 1.0) {
        t = 1.0;
    }
    return static_cast<float>(a + (b - a) * t);
}

int Random::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    std::uniform_int_distribution<int> pick(a, b - 1);
    return pick(generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
