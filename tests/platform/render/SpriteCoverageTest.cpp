#include "platform/render/SpriteCoverage.h"

#include <gtest/gtest.h>

namespace {

using engine::SpriteCoverage;
using engine::Texture;

bool Covered(const std::vector<SpriteCoverage::Rect>& rects, const Texture& texture, int x, int y) {
    const glm::vec2 at((float(x) + 0.5f) / float(texture.width), (float(y) + 0.5f) / float(texture.height));
    for (const SpriteCoverage::Rect& rect : rects) {
        if (at.x >= rect.min.x && at.x <= rect.max.x && at.y >= rect.min.y && at.y <= rect.max.y) {
            return true;
        }
    }
    return false;
}

// A ring: clear in the middle and the corners, shown between.
Texture Ring(int size = 64) {
    Texture texture("ring", size, size, glm::u8vec4(255, 255, 255, 0));
    const float half = float(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = glm::length(glm::vec2(float(x) + 0.5f - half, float(y) + 0.5f - half)) / half;
            if (r > 0.7f && r < 0.94f) {
                texture.SetPixel(x, y, glm::u8vec4(255, 255, 255, 200));
            }
        }
    }
    return texture;
}

// Drawing the rectangles alone must change every pixel drawing the whole would: each texel with
// alpha, and every texel within the filter's reach of one, lies inside them.
TEST(SpriteCoverageTest, EveryShownTexelAndItsFilteredNeighboursAreCovered) {
    const Texture ring = Ring();
    const int margin = 3;
    const auto rects = SpriteCoverage::Shown(ring, 8, margin);
    ASSERT_FALSE(rects.empty());
    for (int y = 0; y < ring.height; ++y) {
        for (int x = 0; x < ring.width; ++x) {
            if (ring.Pixel(x, y).w == 0) {
                continue;
            }
            for (int dy = -margin; dy <= margin; ++dy) {
                for (int dx = -margin; dx <= margin; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < ring.width && ny < ring.height) {
                        ASSERT_TRUE(Covered(rects, ring, nx, ny)) << nx << "," << ny;
                    }
                }
            }
        }
    }
    EXPECT_FALSE(Covered(rects, ring, 32, 32)) << "the clear middle is left out";
    EXPECT_FALSE(Covered(rects, ring, 0, 0)) << "and the clear corners";
}

TEST(SpriteCoverageTest, ShownRowsOfTilesJoinIntoFewRectangles) {
    // One shown column down the middle of a clear picture: a single tall rectangle.
    Texture stripe("stripe", 64, 64, glm::u8vec4(0));
    for (int y = 0; y < 64; ++y) {
        stripe.SetPixel(33, y, glm::u8vec4(255));
    }
    const auto rects = SpriteCoverage::Shown(stripe, 8, 0);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].min, glm::vec2(32.0f / 64.0f, 0.0f));
    EXPECT_EQ(rects[0].max, glm::vec2(40.0f / 64.0f, 1.0f));
    EXPECT_TRUE(SpriteCoverage::Shown(Texture("clear", 32, 32, glm::u8vec4(0)), 8, 4).empty());
}

// Some pictures are best drawn whole: the caller gets no rectangles and draws the rect.
TEST(SpriteCoverageTest, APictureIsDrawnWholeWhenItRepeatsIsMostlyShownOrIsDrawnSmall) {
    SpriteCoverage coverage;
    auto ring = std::make_shared<Texture>(Ring(256));
    ring->repeat = false;
    EXPECT_FALSE(coverage.For(ring, {256, 256}).empty()) << "a clamped ring at its own size";
    EXPECT_FALSE(coverage.For(ring, {2560, 2560}).empty()) << "and magnified";
    EXPECT_TRUE(coverage.For(ring, {100, 100}).empty()) << "its smaller copies reach past the margin";
    auto repeating = std::make_shared<Texture>(Ring(256));
    EXPECT_TRUE(coverage.For(repeating, {256, 256}).empty()) << "a repeating picture wraps its filter";
    auto solid = std::make_shared<Texture>("solid", 64, 64, glm::u8vec4(255));
    solid->repeat = false;
    EXPECT_TRUE(coverage.For(solid, {64, 64}).empty()) << "nothing to leave out";
    EXPECT_TRUE(coverage.For(nullptr, {64, 64}).empty());

    // A picture drawn again after a change is worked out again.
    ring->Fill(glm::u8vec4(255));
    EXPECT_TRUE(coverage.For(ring, {256, 256}).empty());
}

}  // namespace
