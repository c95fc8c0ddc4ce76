#pragma once

#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace engine {
class GlyphMetrics;
class Node;
}  // namespace engine

namespace content {

// The house rules for what is on screen, checked over the shown part of a UI tree:
// every text readable (at least the caption size, and 12 points on the real screen), whole
// (its lines fit its rect and the screen), clear of the other texts of its screen, and every
// control a finger presses at least the smallest touch target (and 44 points each way),
// taking touches wherever it draws, inside the screen's safe area, and not covered by
// anything drawn after it except a modal.
class LayoutCheck {
  public:
    struct Problem {
        std::string path;  // the node's path from its canvas
        std::string what;
    };

    // Checks everything active under `canvas` (a node with a Canvas) with the font's widths.
    static std::vector<Problem> Check(const engine::Node& canvas, const engine::GlyphMetrics& metrics);
    // A control the player places, or a read-out that stays where it is, as the rect it takes
    // and the words a player knows it by ("FIRE", "the clock").
    struct Placed {
        std::string words;
        engine::UiRect rect;
        bool control = true;
    };
    // The rules for a layout the player makes, its faults told in the player's words: every control
    // whole inside the safe area, at least the smallest touch target (and 44 points) each way, and
    // clear of every other control and read-out. `pointsPerUnit` is the real screen's.
    static std::vector<Problem> CheckPlaces(const std::vector<Placed>& placed, const engine::UiRect& safe,
                                            float pointsPerUnit);

    // One problem a line, for test failures.
    static std::string Describe(const std::vector<Problem>& problems);
};

}  // namespace content
