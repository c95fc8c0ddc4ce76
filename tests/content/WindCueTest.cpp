/*
 * Feeds wind and view directions to WindCue::Read and compares the sideways part, the part along
 * the view and the label shown to the player.
 */
#include "content/hud/WindCue.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using content::WindCue;

// The push the player must allow for, whichever way he looks: forward is where the rifle points.
TEST(WindCue, ReadsTheWindAgainstTheView) {
    struct Case {
        const char* what;
        glm::vec3 wind, forward;
        float across, along;
        std::string label;
    };
    // Looking along -z, right is +x, so wind (2, 0, 0) reads across 2 with a right arrow; looking
    // along +z it reads -2 with a left arrow. A calm label still keeps its number, 0.2. Straight
    // down, the expected result equals that of looking along -z.
    const Case cases[] = {
        {"still air", {0, 0, 0}, {0, 0, -1}, 0, 0, "Calm"},
        {"a breath under the calm line", {0.2f, 0, 0}, {0, 0, -1}, 0.2f, 0, "Calm"},
        {"from the left, looking north", {2, 0, 0}, {0, 0, -1}, 2, 0, "Wind 2.0 m/s  \u2192"},
        {"the same air, looking south", {2, 0, 0}, {0, 0, 1}, -2, 0, "Wind 2.0 m/s  \u2190"},
        {"at the back: no push to name", {0, 0, -3}, {0, 0, -1}, 0, 3, "Wind 3.0 m/s"},
        {"in the face", {0, 0, 1.5f}, {0, 0, -1}, 0, -1.5f, "Wind 1.5 m/s"},
        {"updraft ignored, view pitched down", {1, 5, 0}, {0, -0.8f, -0.6f}, 1, 0, "Wind 1.0 m/s  \u2192"},
        {"looking straight down", {-1, 0, 0}, {0, -1, 0}, -1, 0, "Wind 1.0 m/s  \u2190"},
    };
    for (const Case& c : cases) {
        const WindCue::Reading reading = WindCue::Read(c.wind, c.forward);
        EXPECT_NEAR(reading.across, c.across, 1e-4f) << c.what;
        EXPECT_NEAR(reading.along, c.along, 1e-4f) << c.what;
        EXPECT_EQ(reading.label, c.label) << c.what;
    }
}

}  // namespace
