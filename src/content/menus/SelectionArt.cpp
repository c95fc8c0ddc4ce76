/*
 * Computes two rounded card pictures pixel by pixel and registers them by name with the sprite
 * set. Both take their shape from one distance function and differ only in their colours.
 */
#include "content/menus/SelectionArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/SpriteSet.h"

namespace content {
namespace {

constexpr int kSize = 128;
constexpr float kCorner = 18.0f;
constexpr float kBorder = 6.0f;

// Distance from a point to the rounded card's edge: negative inside.
float EdgeDistance(float x, float y) {
    const float half = kSize * 0.5f;
    // At the centre (64, 64) both values are -46, so the result is -46 - 18 = -64; at (128, 64)
    // `qx` is 18 and the result is 0, exactly on the edge.
    const float qx = std::abs(x - half) - (half - kCorner);
    const float qy = std::abs(y - half) - (half - kCorner);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - kCorner;
}

engine::TexturePtr Card(const char* name, glm::vec3 fill, glm::vec3 border, glm::vec3 shine) {
    auto card = std::make_shared<engine::Texture>(name, kSize, kSize, glm::u8vec4(0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = EdgeDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Smooths the edge over one pixel: a distance of -0.5 is opaque, 0 is half transparent
            // and 0.5 is clear.
            const float alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
            // A lighter band at the top, as if lit from above.
            const float t = static_cast<float>(y) / kSize;
            // The shine fades into the fill over the top 40 percent, ending near row 51.
            glm::vec3 colour = d > -kBorder ? border : glm::mix(shine, fill, std::min(1.0f, t * 2.5f));
            card->SetPixel(x, y, glm::u8vec4(glm::vec4(colour * 255.0f, alpha * 255.0f)));
        }
    }
    return card;
}

}  // namespace

void SelectionArt::Register() {
    auto& sprites = engine::Service<engine::SpriteSet>();
    sprites.Register(kCard, Card(kCard, {0.16f, 0.2f, 0.24f}, {0.3f, 0.37f, 0.43f}, {0.24f, 0.29f, 0.34f}));
    sprites.Register(kCardSelected,
                     Card(kCardSelected, {0.55f, 0.37f, 0.12f}, {0.98f, 0.72f, 0.3f}, {0.75f, 0.52f, 0.2f}));
}

}  // namespace content
