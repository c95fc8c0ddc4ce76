#include "content/hud/RainVeil.h"

#include <gtest/gtest.h>

namespace {

using content::RainVeil;

// Streaks stay on the screen (with a margin to enter and leave by) however long it rains, on a
// reference and a wide canvas, and each one falls between two close moments.
TEST(RainVeil, StreaksFallAndWrapWithinTheScreen) {
    for (const glm::vec2 canvas : {glm::vec2(1280, 720), glm::vec2(1600, 720)}) {
        for (int i = 0; i < RainVeil::kStreaks; ++i) {
            for (const double t : {0.0, 0.37, 12.5, 3600.0}) {
                const glm::vec2 at = RainVeil::StreakAt(i, t, canvas.x, canvas.y);
                EXPECT_GE(at.x, -30.0f);
                EXPECT_LE(at.x, canvas.x + 30.0f);
                EXPECT_GE(at.y, -60.0f);
                EXPECT_LE(at.y, canvas.y + 60.0f);
            }
            const glm::vec2 before = RainVeil::StreakAt(i, 1.0, canvas.x, canvas.y);
            const glm::vec2 after = RainVeil::StreakAt(i, 1.01, canvas.x, canvas.y);
            // A wrap back to the top is the one way up.
            EXPECT_TRUE(after.y > before.y || after.y < before.y - canvas.y * 0.5f) << i;
        }
    }
}

}  // namespace
