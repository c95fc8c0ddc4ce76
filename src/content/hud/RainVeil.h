#pragma once

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
class RectLayout;
}  // namespace engine

namespace content {

// Rain in front of the view: thin pale streaks falling and slanting across the screen, drawn
// under the controls. Runs on real time, so it keeps falling while the clock is slowed.
class RainVeil : public engine::Component {
  public:
    static constexpr int kStreaks = 48;
    static constexpr float kFallSpeed = 1400.0f;  // canvas units a second
    static constexpr float kSlant = 0.18f;        // sideways drift per unit of fall

    std::array<engine::Ref<engine::RectLayout>, kStreaks> streaks;
    // The canvas the streaks fall through, taken each frame. Cleared when: never.
    float height = 720.0f;
    float width = 1280.0f;

    void Update() override;

    // Where a streak starts its fall (a fraction of the span), how fast it falls and which lane
    // across it starts in: fixed for each streak, so worked out once.
    struct Scatter {
        double start = 0.0;
        double speed = 0.0;
        double lane = 0.0;
    };
    static Scatter ScatterOf(int index);

    // Where streak `index` is `seconds` into the fall: a fixed scatter, wrapped round the screen.
    static glm::vec2 StreakAt(int index, double seconds, float width, float height);
    static glm::vec2 StreakAt(const Scatter& scatter, double seconds, float width, float height);

    static RainVeil& Build(engine::Node& parent);

  private:
    // Real seconds of rain so far. Cleared when: the veil is built.
    double elapsed_ = 0.0;
    // Each streak's ScatterOf. Cleared when: never (set when the veil is built).
    std::array<Scatter, kStreaks> scatter_{};
};

}  // namespace content
