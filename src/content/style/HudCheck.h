#pragma once

#include <string>
#include <vector>

#include "content/style/LayoutCheck.h"
#include "platform/ui/UiTypes.h"

namespace engine {
class GlyphMetrics;
class Node;
class Text;
}  // namespace engine

namespace content {

// The play screen's own rules, beside the house layout rules: with the scope up nothing but the
// scope's readouts lies over its round picture, one dialog at a time stands over a screen, and a
// dialog's window hides what is behind it.
class HudCheck {
  public:
    using Problem = LayoutCheck::Problem;

    // Where a text's lines are drawn, in canvas units.
    static engine::UiRect InkOf(const engine::Text& text, const engine::GlyphMetrics& metrics);
    // Whether a rect reaches into the circle of `radius` round `centre`.
    static bool ReachesInto(const engine::UiRect& rect, glm::vec2 centre, float radius);
    // Seen texts under `screen` (active and not faded out) that reach into the scope's picture,
    // leaving out the controls' labels and the texts under the `readouts` nodes (what is read while
    // aiming: the scope's marks, the clock, the wind, the counters).
    static std::vector<Problem> TextOverScope(const engine::Node& screen, const engine::GlyphMetrics& metrics,
                                              glm::vec2 centre, float radius,
                                              const std::vector<const engine::Node*>& readouts);
    // More than one dialog (a modal with a "Window") open over the screen beneath it.
    static std::vector<Problem> StackedDialogs(const engine::Node& canvas);
    // Open dialog windows that let what is behind them show through.
    static std::vector<Problem> SeeThroughWindows(const engine::Node& canvas);
};

}  // namespace content
