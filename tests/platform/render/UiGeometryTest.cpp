/*
 * Checks the triangles that draw partly filled UI images, and the fitting of a picture into a
 * rect. Fill wraps the call under test and returns a bare triangle list. The tests judge that list
 * by its total area and by whether chosen points lie in it, so they do not depend on how the shape
 * is cut into triangles. Coordinates have y pointing down, which decides what clockwise and bottom
 * mean in the expected values.
 */
#include "platform/render/UiGeometry.h"

#include <gtest/gtest.h>

using engine::FillMethod;
using engine::UiRect;
namespace geo = engine::ui_geometry;

namespace {

// Whether a point lies in any triangle of the list.
bool Covers(const std::vector<glm::vec2>& triangles, glm::vec2 p) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Each value tells on which side of one edge the point lies. Mixed signs mean outside, and
        // all of one sign means inside, whichever way the triangle winds. Zero counts as neither,
        // so a point on an edge is inside. The radial test needs that: (75, 25) lies on the line
        // from the centre to a corner, where two triangles may meet.
        const float d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const float d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
        const float d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
        const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) {
            return true;
        }
    }
    return false;
}

// AppendFill adds to the list it is given, so each call starts from an empty one.
std::vector<glm::vec2> Fill(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount) {
    std::vector<glm::vec2> triangles;
    geo::AppendFill(rect, method, origin, clockwise, amount, triangles);
    return triangles;
}

}  // namespace

TEST(UiGeometry, RadialFillCoversItsShareOfTheRect) {
    const UiRect rect{10, 20, 200, 100};
    // At multiples of an eighth the slice ends on a corner or an edge's middle, so its area is exact.
    for (int eighths = 0; eighths <= 8; ++eighths) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                const float amount = float(eighths) / 8.0f;
                const auto triangles = Fill(rect, FillMethod::Radial360, origin, clockwise, amount);
                // An eighth of the 200 by 100 rect is the triangle from the centre to the middle
                // of the top edge and the corner: 100 * 50 / 2 = 2500, or 20000 / 8. The sign of
                // the area is dropped, so winding is not tested here.
                EXPECT_NEAR(std::abs(geo::Area(triangles)), amount * rect.width * rect.height, 0.5f)
                    << eighths << "/8 origin " << origin << (clockwise ? " cw" : " ccw");
            }
        }
    }
}

TEST(UiGeometry, RadialFillSweepsFromItsOriginInItsDirection) {
    const UiRect rect{0, 0, 100, 100};
    const glm::vec2 topRight{75, 25}, topLeft{25, 25}, bottomRight{75, 75}, bottomLeft{25, 75};
    // The cases fix the numbering of radial origins: 0 starts at the bottom, 1 at the right, 2 at
    // the top and 3 at the left. From the right, clockwise goes down the screen into the
    // bottom-right quarter.
    struct Case {
        int origin;
        bool clockwise;
        glm::vec2 inside, outside;
    };
    // A quarter turn: from the top clockwise is the top-right quarter on screen (y down).
    const Case cases[] = {
        {2, true, topRight, topLeft},       {2, false, topLeft, topRight},  {1, true, bottomRight, topRight},
        {0, true, bottomLeft, bottomRight}, {3, true, topLeft, bottomLeft},
    };
    for (const Case& c : cases) {
        const auto triangles = Fill(rect, FillMethod::Radial360, c.origin, c.clockwise, 0.25f);
        EXPECT_TRUE(Covers(triangles, c.inside)) << "origin " << c.origin;
        EXPECT_FALSE(Covers(triangles, c.outside)) << "origin " << c.origin;
    }
}

// A quarter of 200 is a strip 50 long, so 10 is inside and 60 is outside. Origin 0 means the left
// for a horizontal strip but the bottom for a vertical one, and origin 1 starts the horizontal
// strip at the right.
TEST(UiGeometry, StripFillsGrowFromTheirOrigin) {
    const UiRect rect{0, 0, 200, 50};
    auto horizontal = Fill(rect, FillMethod::Horizontal, 0, true, 0.25f);
    EXPECT_TRUE(Covers(horizontal, {10, 25}));
    EXPECT_FALSE(Covers(horizontal, {60, 25}));
    auto fromRight = Fill(rect, FillMethod::Horizontal, 1, true, 0.25f);
    EXPECT_TRUE(Covers(fromRight, {190, 25}));
    EXPECT_FALSE(Covers(fromRight, {10, 25}));
    auto vertical = Fill(UiRect{0, 0, 50, 200}, FillMethod::Vertical, 0, true, 0.25f);
    EXPECT_TRUE(Covers(vertical, {25, 190}));  // from the bottom, y down
    EXPECT_FALSE(Covers(vertical, {25, 10}));
}

TEST(UiGeometry, EmptyAndOutOfRangeAmounts) {
    const UiRect rect{0, 0, 100, 100};
    EXPECT_TRUE(Fill(rect, FillMethod::Radial360, 2, true, 0.0f).empty());
    EXPECT_TRUE(Fill(rect, FillMethod::Radial360, 2, true, -1.0f).empty());
    // An amount over 1 counts as full: 7 gives the 100 by 100 rect once, not seven turns of it.
    // With no abs around it, this also holds a clockwise fill to a positive area.
    EXPECT_NEAR(geo::Area(Fill(rect, FillMethod::Radial360, 2, true, 7.0f)), 10000.0f, 0.5f);
    // A rect without width gives no triangles even when full.
    EXPECT_TRUE(Fill(UiRect{0, 0, 0, 100}, FillMethod::Horizontal, 0, true, 1.0f).empty());
}

// The aspect is width over height, and the result is the largest such rect that fits. At 2.0 a 100
// by 300 rect holds 100 by 50, with (300 - 50) / 2 = 125 left above it.
TEST(UiGeometry, FitAspectCentresThePicture) {
    const UiRect wide = geo::FitAspect(UiRect{0, 0, 200, 100}, 1.0f);
    EXPECT_EQ(wide, (UiRect{50, 0, 100, 100}));
    const UiRect tall = geo::FitAspect(UiRect{0, 0, 100, 300}, 2.0f);
    EXPECT_EQ(tall, (UiRect{0, 125, 100, 50}));
}
