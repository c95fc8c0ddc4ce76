/*
 * Follows a UI rect from its spec to its place on the screen. The first tests resolve specs
 * against a plain parent rect, the next ones work out the canvas scale from the screen size, and
 * the CanvasLayout tests join both in a scene. There the UiScreen service is the shared state:
 * size, pixel density and safe insets are set on it, and canvases and nodes answer from its
 * current values when asked. Canvas rects are in units, while the screen size and insets are in
 * pixels, with the scale between them.
 */
#include "platform/ui/RectLayout.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::Canvas;
using engine::RectLayout;
using engine::RectSpec;
using engine::UiRect;

// Compares field by field, so a failure names the side that is off, and leaves room for float
// rounding.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(RectLayout, ResolvesSpecsInAParentRect) {
    const UiRect parent{100, 50, 400, 200};
    struct Case {
        const char* what;
        RectSpec sheet;
        UiRect expected;
    };
    // For At, the anchor names a point of the parent and the same point of the rect itself. The
    // top-right case starts at the parent's right edge, 500, moves 20 inward and puts its own
    // right edge there: 500 - 20 - 100 = 380. Stretch has an anchor and an offset for each of two
    // corners, so the bottom strip runs from 250 - 30 = 220 to 250.
    const Case cases[] = {
        {"fill", RectSpec::Fill(), {100, 50, 400, 200}},
        {"fill with margin", RectSpec::Fill(10), {110, 60, 380, 180}},
        {"inset", RectSpec::Inset(1, 2, 3, 4), {101, 52, 396, 194}},
        {"centred", RectSpec::Center({40, 20}), {280, 140, 40, 20}},
        {"centred and moved", RectSpec::Center({40, 20}, {10, -5}), {290, 135, 40, 20}},
        {"top-left corner", RectSpec::At({0, 0}, {5, 5}, {30, 10}), {105, 55, 30, 10}},
        {"top-right corner, inward", RectSpec::At({1, 0}, {-20, 20}, {100, 50}), {380, 70, 100, 50}},
        {"bottom-right corner", RectSpec::At({1, 1}, {0, 0}, {10, 10}), {490, 240, 10, 10}},
        {"bottom strip", RectSpec::Stretch({0, 1}, {1, 1}, {0, -30}, {0, 0}), {100, 220, 400, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(RectLayout(c.sheet).ResolveIn(parent), c.expected);
    }
}

TEST(RectLayout, AnchoredPositionAndSizeKeepEachOther) {
    RectLayout layout(RectSpec::At({1, 0}, {-20, 20}, {100, 50}));
    EXPECT_EQ(layout.anchoredPosition(), glm::vec2(-20, 20));
    EXPECT_EQ(layout.sizeDelta(), glm::vec2(100, 50));

    layout.SetAnchoredPosition({-40, 30});
    EXPECT_EQ(layout.sizeDelta(), glm::vec2(100, 50));
    layout.SetSizeDelta({60, 10});
    EXPECT_EQ(layout.anchoredPosition(), glm::vec2(-40, 30));
    // The new width grows from the anchored right edge: 1000 - 40 - 60 = 900.
    ExpectRect(layout.ResolveIn({0, 0, 1000, 500}), {900, 30, 60, 10});
}

TEST(Canvas, ScaleMatchesHeightOrWidthOrBetween) {
    const glm::vec2 reference = Canvas::kReferenceResolution;
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // Match 1 follows the height, 1080 / 720 = 1.5, and match 0 the width, 2340 / 1280 = 1.828125.
    // Between them the blend is geometric: ratios of 1 and 2 at match 0.5 give the square root of
    // 2, not 1.5.
    const Case cases[] = {
        {{1280, 720}, 1.0f, 1.0f},       {{2560, 1440}, 0.5f, 2.0f}, {{2340, 1080}, 1.0f, 1.5f},
        {{2340, 1080}, 0.0f, 1.828125f}, {{640, 360}, 1.0f, 0.5f},   {{1280, 1440}, 0.5f, 1.41421f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, reference, c.match), c.scale, 1e-4f);
    }
}

TEST(Canvas, ExpandFitsTheWholeReferenceOnEveryShape) {
    const glm::vec2 reference = Canvas::kReferenceResolution;
    struct Case {
        glm::vec2 screen;
        glm::vec2 units;  // the canvas the screen holds
    };
    // The smaller of the two ratios wins, so no side of the reference is cut off. For 1024 by 768
    // they are 0.8 and 1.067; at 0.8 the canvas holds 1280 by 960.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}},  {{1024, 768}, {1280, 960}},  // 4:3 gains height
        {{2400, 1080}, {1600, 720}},                              // a wide phone gains width
        {{3440, 1440}, {1720, 720}}, {{720, 1280}, {1280, 2275.56f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const float scale = Canvas::ExpandScaleFor(c.screen, reference);
        EXPECT_NEAR(c.screen.x / scale, c.units.x, 0.01f);
        EXPECT_NEAR(c.screen.y / scale, c.units.y, 0.01f);
    }
}

// Adds nothing to EngineFixture but a suite name; engine_ and scene() come from there.
class CanvasLayout : public testing_support::EngineFixture {};

TEST_F(CanvasLayout, AWidePhoneKeepsTheHeightAndGainsWidth) {
    engine_->Service<engine::UiScreen>().SetSize({2340, 1080});
    Canvas& canvas = engine::ui::MakeCanvas(scene());
    engine::Node& panel =
        engine::ui::MakeNode(canvas.node(), "Panel", RectSpec::At({1, 0}, {-20, 20}, {100, 50}));
    engine::Node& inner = engine::ui::MakeNode(panel, "Inner", RectSpec::Fill(5));
    // No layout of its own: it takes its parent's rect.
    engine::Node& bare = inner.CreateChild("Bare");

    // The scale is 1080 / 720 = 1.5, so the canvas is 2340 / 1.5 = 1560 wide. The panel ends 20
    // short of that and starts at 1440, and the way back to the screen multiplies by 1.5 again:
    // 1440 becomes 2160.
    ExpectRect(canvas.Rect(), {0, 0, 1560, 720});
    ExpectRect(engine::CanvasRectOf(panel), {1440, 20, 100, 50});
    ExpectRect(engine::CanvasRectOf(bare), {1445, 25, 90, 40});
    ExpectRect(canvas.CanvasToScreen(engine::CanvasRectOf(panel)), {2160, 30, 150, 75});
    EXPECT_EQ(canvas.ScreenToCanvas({2160, 30}), glm::vec2(1440, 20));
}

TEST_F(CanvasLayout, AZeroSizedWindowKeepsTheLastSize) {
    auto& screen = engine_->Service<engine::UiScreen>();
    screen.SetSize({1920, 1080});
    // Taken as given, a zero size would make the scale zero, and the canvas size is the screen
    // size divided by that scale.
    screen.SetSize({0, 0});
    EXPECT_EQ(screen.size(), glm::vec2(1920, 1080));
}

// A phone's canvas at two pixels a point: the reference rule alone would show a unit at half a
// point; the floor keeps it at two thirds, and the canvas holds fewer units instead.
TEST_F(CanvasLayout, ASharpSmallScreenKeepsUnitsLargeEnoughToReadAndPress) {
    auto& screen = engine_->Service<engine::UiScreen>();
    screen.SetSize({1688, 780});
    screen.SetPixelsPerPoint(2.0f);
    Canvas& plain = engine::ui::MakeCanvas(scene(), "Plain");
    // Zero turns the floor off and leaves the bare reference rule to compare with.
    plain.minPointsPerUnit = 0.0f;
    Canvas& floored = engine::ui::MakeCanvas(scene(), "Floored");
    floored.expand = true;
    EXPECT_NEAR(plain.ScaleFactor(), 780.0f / 720.0f, 1e-4f);
    // Two thirds of a point at two pixels a point is 1.333 pixels a unit, more than the 1.083 of
    // the reference rule, so the floor wins. The canvas then holds 1688 / 1.333 = 1266 by 585
    // units.
    EXPECT_NEAR(floored.ScaleFactor(), 2.0f * 2.0f / 3.0f, 1e-4f);
    ExpectRect(floored.Rect(), {0, 0, 1266, 585});
    // A desktop window at a pixel a point keeps the reference rule.
    screen.SetSize({1280, 720});
    screen.SetPixelsPerPoint(1.0f);
    // At one pixel a point the floor is only 0.667, below the reference scale of 1, so it has no
    // effect.
    EXPECT_NEAR(floored.ScaleFactor(), 1.0f, 1e-4f);
    // Readings no screen gives are refused.
    for (float bad : {std::nanf(""), 0.0f, 100.0f}) {
        // NaN fails every ordered comparison, so it needs care of its own in a range check. The
        // test asks for a density between 0.5 and 8 afterwards, whichever value that is.
        screen.SetPixelsPerPoint(bad);
        EXPECT_GE(screen.pixelsPerPoint(), 0.5f);
        EXPECT_LE(screen.pixelsPerPoint(), 8.0f);
    }
}

TEST_F(CanvasLayout, KeptRectsStayInsideTheSafeAreaAndTheRestFillTheScreen) {
    auto& screen = engine_->Service<engine::UiScreen>();
    screen.SetSize({2560, 1440});  // two pixels a unit
    // Insets are pixels in the order left, top, right, bottom. At two pixels a unit they take 44
    // units from the left and 20 from the bottom, which leaves 1236 by 700.
    screen.SetSafeInsets({88, 0, 0, 40});
    Canvas& canvas = engine::ui::MakeCanvas(scene());
    ExpectRect(canvas.SafeRect(), {44, 0, 1236, 700});
    struct Case {
        const char* what;
        RectSpec sheet;
        UiRect expected;
    };
    // Anchors and offsets count from the safe edges, so what is pinned to one edge keeps its
    // distance from it, and its neighbours theirs from each other.
    const Case cases[] = {
        {"pinned to the notched corner it moves in",
         RectSpec::At({0, 1}, {10, -10}, {100, 50}),
         {54, 640, 100, 50}},
        {"pinned near it, it moves in alike", RectSpec::At({0, 0}, {60, 10}, {100, 50}), {104, 10, 100, 50}},
        {"pinned to a clear edge it stays", RectSpec::At({1, 0}, {-10, 10}, {100, 50}), {1170, 10, 100, 50}},
        {"a stretched rect loses what the notch takes", RectSpec::Fill(), {44, 0, 1236, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node& node = engine::ui::MakeNode(canvas.node(), c.what, c.sheet);
        engine::ui::KeepInSafeArea(node);
        // For the notched corner the safe area's bottom left is (44, 700): the offset gives x = 54
        // and a bottom at 690, so the 50-high rect starts at 640.
        ExpectRect(engine::CanvasRectOf(node), c.expected);
    }
    // Not kept: a backdrop still fills the whole screen.
    ExpectRect(engine::CanvasRectOf(engine::ui::MakeNode(canvas.node(), "Backdrop")), {0, 0, 1280, 720});
    // Insets that would leave no screen are a bad reading, and leave the whole screen safe.
    screen.SetSafeInsets({2000, 0, 2000, 0});
    ExpectRect(canvas.SafeRect(), {0, 0, 1280, 720});
}

TEST_F(CanvasLayout, AShortCanvasTakesTheShortSheet) {
    auto& screen = engine_->Service<engine::UiScreen>();
    Canvas& canvas = engine::ui::MakeCanvas(scene());
    engine::Node& node =
        engine::ui::MakeNode(canvas.node(), "Panel", RectSpec::At({0, 0}, {0, 300}, {100, 100}));
    // The node holds both sheets, and the canvas height decides which one counts at the time its
    // rect is asked for, so a resize needs no rebuilding.
    engine::ui::OnShortScreens(node, RectSpec::At({0, 0}, {0, 200}, {100, 72}));
    screen.SetSize({1280, 720});
    ExpectRect(engine::CanvasRectOf(node), {0, 300, 100, 100});
    screen.SetSize({1688, 780});
    // The density is what makes this canvas short: the floor on unit size leaves it 585 units
    // high, while the reference rule alone would give 720 and keep the normal sheet.
    screen.SetPixelsPerPoint(2.0f);
    ExpectRect(engine::CanvasRectOf(node), {0, 200, 100, 72});
}

}  // namespace
