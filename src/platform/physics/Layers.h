#pragma once

#include <cstdint>

namespace engine {

// Collision layers: a collider sits on one layer (0..31); queries take a mask of layers.
struct Layers {
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    // Rays cast with the default mask pass through this layer. Character
    // controllers sit on it, so bullets reach the body parts inside the capsule.
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    static constexpr uint32_t kAll = 0xffffffffu;
    static constexpr uint32_t kDefaultRaycastLayers = kAll & ~(1u << kIgnoreRaycast);

    static constexpr uint32_t Mask(int layer) { return 1u << layer; }
};

}  // namespace engine
