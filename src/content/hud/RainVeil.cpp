#include "content/hud/RainVeil.h"

#include <cmath>
#include <string>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiHelpers.h"

namespace content {

namespace {
// `value` brought into [0, span): the library's fmod is exact but costs more than a frame's
// worth of the rest of the veil, and a streak's place only has to be right to a pixel.
double Wrap(double value, double span) {
    return value - span * std::floor(value / span);
}
}  // namespace

RainVeil::Scatter RainVeil::ScatterOf(int index) {
    // A golden-ratio scatter spreads the streaks evenly without a random source.
    const double spread = static_cast<double>(index) * 0.6180339887;
    const double start = spread - std::floor(spread);
    const double lane = static_cast<double>(index) * 0.7548776662;  // a second, unrelated scatter across
    return Scatter{start, kFallSpeed * (0.8 + 0.4 * start), lane - std::floor(lane)};
}

glm::vec2 RainVeil::StreakAt(const Scatter& scatter, double seconds, float width, float height) {
    const double span = static_cast<double>(height) + 120.0;
    const double fallen = Wrap(scatter.start * span + seconds * scatter.speed, span);
    const double across =
        Wrap(scatter.lane * (width + 60.0) + fallen * kSlant, static_cast<double>(width) + 60.0);
    return {static_cast<float>(across) - 30.0f, static_cast<float>(fallen) - 60.0f};
}

glm::vec2 RainVeil::StreakAt(int index, double seconds, float width, float height) {
    return StreakAt(ScatterOf(index), seconds, width, height);
}

void RainVeil::Update() {
    elapsed_ += engine::GameClock::realFrameTime;
    const engine::UiRect screen = engine::CanvasRectOf(node());
    width = screen.width;
    height = screen.height;
    for (int i = 0; i < kStreaks; ++i) {
        if (engine::RectLayout* streak = streaks[i].get()) {
            streak->SetAnchoredPosition(StreakAt(scatter_[i], elapsed_, width, height));
        }
    }
}

RainVeil& RainVeil::Build(engine::Node& parent) {
    engine::Node& root = engine::ui::MakeNode(parent, "Rain");
    RainVeil& veil = root.AddComponent<RainVeil>();
    for (int i = 0; i < kStreaks; ++i) {
        veil.scatter_[i] = ScatterOf(i);
        const float length = 38.0f + static_cast<float>(i % 5) * 9.0f;
        engine::Image& streak = engine::ui::MakeImage(root, "Streak" + std::to_string(i),
                                                      engine::RectSpec::At({0, 0}, {0, 0}, {2, length}),
                                                      engine::Color{0.82f, 0.88f, 0.95f, 0.28f});
        streak.raycastTarget = false;
        // Rain falls in the world, beneath the lens's frame and at the world's scale.
        streak.drawnWithWorld = true;
        veil.streaks[i] = streak.node().GetComponent<engine::RectLayout>();
    }
    return veil;
}

}  // namespace content
