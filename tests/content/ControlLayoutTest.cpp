// The player's arrangement of the play screen's controls: mirrored, reset, held inside the
// screen, refused when controls meet or leave the screen, kept in the profile (and read back
// safely when what is there is not a layout), and the same places the play screen is built with.
#include "content/player/ControlLayout.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/gameplay/GameplayScene.h"
#include "mission/GameStateManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using content::ControlLayout;
using content::PlacedControl;
using engine::UiRect;
using Prefs = PlayerPrefsManager;

// The phone's canvas (915x412 at its page's two pixels a point) and a desktop's.
constexpr UiRect kPhone{0, 0, 1372, 618};
constexpr UiRect kDesktop{0, 0, 1280, 720};
// One canvas unit on this phone is two thirds of a point: 915 points spread over 1372 units is
// about 0.667. Passed to Problems and ForPlay so that sizes are judged by the finger, not by
// canvas units.
constexpr float kPhonePoints = 2.0f / 3.0f;

// Compares corner and size with a tolerance of half a canvas unit. The comparison is strict, so a
// difference of exactly 0.5 fails, and so does a NaN in either rect.
bool Near(const UiRect& a, const UiRect& b) {
    return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.width - b.width) < 0.5f &&
           std::abs(a.height - b.height) < 0.5f;
}

std::string Show(const UiRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// An empty list gives an empty string, so this can stand in a failure message whether or not there
// is anything to tell.
std::string Words(const std::vector<content::LayoutCheck::Problem>& problems) {
    std::string all;
    for (const auto& p : problems) {
        all += p.what + "; ";
    }
    return all;
}

TEST(ControlLayout, MirroringSwapsSidesAndTwiceGivesTheLayoutBack) {
    // The second safe area starts at x 88, so its middle is 88 + 642 = 730 while the whole canvas
    // has its middle at 686. A mirror taken about the canvas instead of the safe area would pass
    // the first round and fail this one.
    for (const UiRect safe : {kPhone, UiRect{88, 0, 1284, 590}}) {
        ControlLayout layout = ControlLayout::Default(true);
        layout.Resize(PlacedControl::Fire, 1.3f);
        layout.MoveTo(PlacedControl::Reload, {700, 500}, safe);
        // The copy must be taken before the flag is set: it is the right-handed reference for the
        // comparisons below. Its resized FIRE and moved RELOAD make sure that more than the usual
        // places are mirrored.
        const ControlLayout right = layout;
        layout.mirrored = true;
        for (PlacedControl control : ControlLayout::kControls) {
            const UiRect a = right.RectOn(control, safe), b = layout.RectOn(control, safe);
            const float axis = safe.x + safe.width / 2;
            // Signed distances from the axis must be equal and opposite. On the phone the axis is
            // 686, so RELOAD centred at 700 is 14 to its right and its mirrored centre is 672.
            EXPECT_NEAR(a.center().x - axis, axis - b.center().x, 0.01f) << ControlLayout::Words(control);
            // Exact equality is meant here: mirroring may change x alone, so height on the screen
            // and size have no rounding to forgive.
            EXPECT_EQ(a.center().y, b.center().y);
            EXPECT_EQ(a.size(), b.size());
        }
        // A drag made on the mirrored screen lands where the finger left it.
        layout.MoveTo(PlacedControl::Breath, {900, 450}, safe);
        // MoveTo takes the point as seen on the screen, also while mirrored, so the 110-unit
        // control is centred on 900, 450 with its corner at 845, 395.
        EXPECT_TRUE(Near(layout.RectOn(PlacedControl::Breath, safe), UiRect{900 - 55, 450 - 55, 110, 110}));
        layout.mirrored = false;
        layout.mirrored = true;
        // The flag changes where RectOn draws a control, not the place that is stored. Flipping it
        // back and forth therefore cannot make a place drift.
        EXPECT_EQ(layout.place(PlacedControl::Fire), right.place(PlacedControl::Fire));
    }
}

TEST(ControlLayout, TheUsualLayoutAndItsMirrorAreFitOnEveryScreen) {
    for (const bool shortScreen : {false, true}) {
        for (const bool mirrored : {false, true}) {
            ControlLayout layout = ControlLayout::Default(shortScreen);
            layout.mirrored = mirrored;
            const UiRect safe = shortScreen ? kPhone : kDesktop;
            EXPECT_TRUE(layout.Problems(safe, shortScreen ? kPhonePoints : 1.0f).empty())
                << "short " << shortScreen << " mirrored " << mirrored << ": "
                << Words(layout.Problems(safe, 1));
        }
    }
    EXPECT_TRUE(ControlLayout::Default(true).IsDefault());
}

TEST(ControlLayout, SizesStayBetweenATouchTargetAndHalfAgainTheUsual) {
    ControlLayout layout = ControlLayout::Default(false);
    for (PlacedControl control : ControlLayout::kControls) {
        // A scale far below the floor is held at the floor, not refused.
        layout.Resize(control, 0.01f);
        const glm::vec2 small = layout.RectOn(control, kDesktop).size();
        // The shorter side is what counts, so a long, thin control must stop shrinking when its
        // narrow side reaches 72 units. The 0.01 only allows for float rounding.
        EXPECT_GE(std::min(small.x, small.y), 72.0f - 0.01f) << ControlLayout::Words(control);
        layout.Resize(control, 9.0f);
        // The ceiling is one scale shared by every control, whereas the floor depends on the
        // control's own size; that is why this checks the scale and the floor check measures the
        // rect.
        EXPECT_FLOAT_EQ(layout.place(control).scale, ControlLayout::kMaxScale);
    }
}

TEST(ControlLayout, ClampingBringsEveryControlBackInsideTheSafeArea) {
    ControlLayout layout = ControlLayout::Default(true);
    // Dragged on a wider phone right into the corners, then shown on one with a notch.
    layout.MoveTo(PlacedControl::Fire, {1500, 700}, UiRect{0, 0, 1600, 720});
    layout.MoveTo(PlacedControl::Zoom, {1560, 40}, UiRect{0, 0, 1600, 720});
    // This area runs from x 88 to 1272 and down to y 586, smaller on every side but the top than
    // the one the controls were placed on.
    const UiRect notched{88, 0, 1184, 586};
    // Shows that the layout really is broken beforehand; without this the checks after ClampInto
    // could pass with nothing clamped.
    EXPECT_FALSE(layout.Problems(notched, kPhonePoints).empty());
    layout.ClampInto(notched);
    for (PlacedControl control : ControlLayout::kControls) {
        // The footprint is used instead of the control's rect because it also takes in what is
        // drawn around the control, such as the zoom's word.
        const UiRect foot = layout.FootprintOn(control, notched);
        EXPECT_GE(foot.x, notched.x - 0.01f) << ControlLayout::Words(control);
        EXPECT_GE(foot.y, notched.y - 0.01f) << ControlLayout::Words(control);
        EXPECT_LE(foot.x + foot.width, notched.x + notched.width + 0.01f) << ControlLayout::Words(control);
        EXPECT_LE(foot.y + foot.height, notched.y + notched.height + 0.01f) << ControlLayout::Words(control);
    }
    // The zoom's word above its track counts: the track alone would sit too high.
    EXPECT_GE(layout.RectOn(PlacedControl::Zoom, notched).y, 34.0f - 0.01f);
}

TEST(ControlLayout, OverlapsAndControlsOffTheScreenAreRefusedInThePlayersWords) {
    struct Case {
        const char* what;
        PlacedControl control;
        glm::vec2 centre;
        std::string said;
    };
    // Each entry moves one control of the usual layout to a centre in canvas units; 1372 and 618
    // are the phone's right and bottom edges, so the first centre is 1197, 528. The text names the
    // pair in the checker's own order, not with the moved control first: moving the stick reports
    // HOLD BREATH first.
    const std::vector<Case> cases = {
        {"onto reload", PlacedControl::Fire, {1372 - 175, 618 - 90}, "FIRE overlaps RELOAD"},
        {"onto the clock", PlacedControl::Breath, {200, 60}, "HOLD BREATH covers the clock"},
        {"into the hint", PlacedControl::Reload, {680, 150}, "RELOAD covers the hint"},
        {"half off the edge",
         PlacedControl::NextRifle,
         {10, 400},
         "NEXT RIFLE is off the edge of the screen"},
        {"stick onto breath", PlacedControl::Stick, {355, 618 - 95}, "HOLD BREATH overlaps the walk stick"},
        {"onto the officers' bars",
         PlacedControl::Reload,
         {1372 - 200, 180},
         "RELOAD covers the officers' bars"},
    };
    for (const Case& c : cases) {
        // A new layout for each case, so one case's move cannot cause the next one's problem.
        ControlLayout layout = ControlLayout::Default(true);
        layout.MoveTo(c.control, c.centre, kPhone);
        const auto problems = layout.Problems(kPhone, kPhonePoints);
        // Must stop here on an empty list, since front() on an empty vector is undefined.
        ASSERT_FALSE(problems.empty()) << c.what;
        // Only the first problem is compared; a case may raise more, and they are printed on
        // failure. Changing the order in which Problems reports can therefore break these cases.
        EXPECT_EQ(problems.front().what, c.said) << c.what << ": " << Words(problems);
    }
}

TEST(ControlLayout, TheProfileTextReadsBackAndAnythingElseIsRefused) {
    ControlLayout layout = ControlLayout::Default(false);
    // Quarters and halves are exact in binary floats, so the whole-layout comparison below tests
    // the text and not rounding.
    layout.MoveTo(PlacedControl::Fire, {640.25f, 500.5f}, kDesktop);
    layout.Resize(PlacedControl::Reload, 1.2f);
    // The second argument chooses the short or the tall usual layout, which fills in the controls
    // the text does not name. It must match the one given to Default.
    const std::optional<ControlLayout> back = ControlLayout::Decode(layout.Encode(), false);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, layout);

    // A text that names only some controls keeps the others where they usually are.
    const auto partial = ControlLayout::Decode("1|Fire 0.5 1 0 -100 1", true);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->place(PlacedControl::Reload),
              ControlLayout::Default(true).place(PlacedControl::Reload));
    // After the name come the anchor as fractions of the safe area, the offset from it in units,
    // and the scale. On the phone this entry puts FIRE's centre at 686 across and 618 - 100 = 518
    // down.
    EXPECT_EQ(partial->place(PlacedControl::Fire).anchor, glm::vec2(0.5f, 1.0f));
    // A size out of range is held in range rather than refused.
    const auto tiny = ControlLayout::Decode("1|Reload 1 1 -175 -75 0.01", false);
    ASSERT_TRUE(tiny);
    // A small positive scale is lifted to this control's own minimum, but zero and negative scales
    // are refused in the list below.
    EXPECT_FLOAT_EQ(tiny->place(PlacedControl::Reload).scale,
                    ControlLayout::MinScale(PlacedControl::Reload, false));

    // Each text breaks one rule: leading number, field count, known name, one entry per control,
    // allowed anchor, finite and bounded offset, positive scale, plain decimals, exact separators.
    // The C library's strtof accepts nan, inf and 0x10, so a parser that relies on it alone would
    // let those through.
    for (const char* bad :
         {"", "2|Fire 1 1 0 0 1", "1|Fire 1 1 0 0", "1|Fire 1 1 0 0 1 7", "1|Cannon 1 1 0 0 1",
          "1|Fire 1 1 0 0 1|Fire 1 1 0 0 1", "1|Fire 0.3 1 0 0 1", "1|Fire 1 1 nan 0 1", "1|Fire 1 1 inf 0 1",
          "1|Fire 1 1 90000 0 1", "1|Fire 1 1 0 0 0", "1|Fire 1 1 0 0 -1", "1|Fire 1 1 0x10 0 1",
          "1|Fire 1 1 0 0 1|", "1|Fire  1 1 0 0 1", "garbage"}) {
        EXPECT_FALSE(ControlLayout::Decode(bad, false)) << '"' << bad << '"';
    }
}

class ControlLayoutProfile : public testing_support::EngineFixture {};

TEST_F(ControlLayoutProfile, SavedTogetherAndTheUsualLayoutIsKeptAsNone) {
    EXPECT_FALSE(ControlLayout::HasSaved());
    // With nothing saved, Saved answers with the usual layout, so callers need no case of their
    // own for a new profile.
    EXPECT_EQ(ControlLayout::Saved(true), ControlLayout::Default(true));
    ControlLayout layout = ControlLayout::Default(true);
    layout.MoveTo(PlacedControl::Fire, {700, 450}, kPhone);
    layout.mirrored = true;
    layout.Save();
    // The side is kept in a preference of its own beside the text of the places, and Save has to
    // write both.
    EXPECT_EQ(Prefs::GetControlLayoutMirrored(), Prefs::Yes);
    EXPECT_EQ(ControlLayout::Saved(true), layout);

    // Reset and saved: nothing of the player's is left, so the screen is built as it always is.
    ControlLayout::Default(true).Save();
    EXPECT_FALSE(ControlLayout::HasSaved());
    EXPECT_EQ(Prefs::GetControlLayout(), "");
}

TEST_F(ControlLayoutProfile, ThePlayScreenNeverLosesAControlToWhatTheProfileHolds) {
    // Nothing saved: the screen is built as usual.
    EXPECT_FALSE(ControlLayout::ForPlay(kPhone, true, kPhonePoints, true));

    // Not a layout at all: the usual places, and a line saying so.
    Prefs::SetControlLayout("1|Fire 1 1 nan 0 1");
    // Cleared after the bad text is stored and before ForPlay, so the line found below can only
    // come from this call.
    engine::Log::Clear();
    auto layout = ControlLayout::ForPlay(kPhone, true, kPhonePoints, true);
    // A result is returned even for unreadable text; here an empty one comes only when nothing was
    // saved.
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->IsDefault());
    EXPECT_TRUE(engine::Log::Contains("The saved control layout cannot be read; the usual layout is used"));

    // Made on a bigger screen, off this one's edge: pulled back inside it.
    ControlLayout wide = ControlLayout::Default(true);
    // FIRE is 150 units high, so a centre 20 above the bottom edge leaves 55 of it hanging over.
    wide.MoveTo(PlacedControl::Fire, {900, 780}, UiRect{0, 0, 1800, 800});
    wide.Save();
    layout = ControlLayout::ForPlay(kPhone, true, kPhonePoints, true);
    ASSERT_TRUE(layout);
    // Pulling a control inside must keep the rest of the player's arrangement, not fall back to
    // the usual one.
    EXPECT_FALSE(layout->IsDefault());
    EXPECT_TRUE(layout->Problems(kPhone, kPhonePoints).empty());

    // Two controls on one spot (a smaller screen squeezed them together): the usual layout,
    // still on the side the player chose.
    ControlLayout squeezed = ControlLayout::Default(true);
    // Both controls lie wholly inside the screen, so pulling them in cannot part them; that leaves
    // the usual layout as the only way out.
    squeezed.MoveTo(PlacedControl::Fire, {1372 - 175, 618 - 75}, kPhone);
    squeezed.mirrored = true;
    Prefs::SetControlLayout(squeezed.Encode());
    Prefs::SetControlLayoutMirrored(Prefs::Yes);
    layout = ControlLayout::ForPlay(kPhone, true, kPhonePoints, true);
    ASSERT_TRUE(layout);
    // Taken with the next check, this shows that IsDefault judges the places and not the side: a
    // mirrored usual layout still counts as usual.
    EXPECT_TRUE(layout->IsDefault());
    EXPECT_TRUE(layout->mirrored);
    EXPECT_TRUE(
        engine::Log::Contains("The saved control layout does not fit this screen (FIRE overlaps RELOAD); the "
                              "usual layout is used"));
}

// The bars are only on some missions: a layout over their place gives way on those alone.
TEST_F(ControlLayoutProfile, ALayoutOverTheOfficersBarsGivesWayOnlyWhereThereAreBars) {
    ControlLayout overBars = ControlLayout::Default(true);
    overBars.MoveTo(PlacedControl::Reload, {1372 - 200, 180}, kPhone);
    overBars.Save();
    engine::Log::Clear();
    auto layout = ControlLayout::ForPlay(kPhone, true, kPhonePoints, true);
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->IsDefault());
    EXPECT_TRUE(engine::Log::Contains(
        "The saved control layout does not fit this screen (RELOAD covers the officers' bars); the usual "
        "layout is used"));
    // The last argument says whether the mission has officers' bars. The same saved text is used
    // again, so the earlier fallback must not have overwritten it.
    layout = ControlLayout::ForPlay(kPhone, true, kPhonePoints, false);
    ASSERT_TRUE(layout);
    EXPECT_EQ(*layout, overBars);
}

TEST_F(ControlLayoutProfile, TheLayoutSurvivesTheDesktopProfileClosingAndOpening) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sniper-control-layout-test";
    // Clears what an earlier run that stopped halfway may have left, as an old profile would spoil
    // the result.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ControlLayout layout = ControlLayout::Default(false);
    layout.MoveTo(PlacedControl::Zoom, {80, 400}, kDesktop);
    {
        auto store = std::make_shared<engine::SqlitePreferenceStore>(dir / "profile.db");
        engine::PreferenceStore::Install(store);
        // Save writes to whichever store is installed, so the file store has to be installed
        // first.
        layout.Save();
    }
    // A new store on the same file: the layout can come back only through what was written to
    // disk.
    engine::PreferenceStore::Install(std::make_shared<engine::SqlitePreferenceStore>(dir / "profile.db"));
    EXPECT_EQ(ControlLayout::Saved(false), layout);
    // Puts a store in memory in place of the file one before its directory is deleted, so nothing
    // later writes to a removed profile.
    engine::PreferenceStore::Install(std::make_shared<engine::MemoryPreferenceStore>());
    std::filesystem::remove_all(dir);
}

// The model's usual places are where the play screen's builders put its controls and read-outs.
class ControlLayoutOnThePlayScreen : public testing_support::EngineFixture,
                                     public ::testing::WithParamInterface<glm::vec2> {};

TEST_P(ControlLayoutOnThePlayScreen, MatchesWhatThePlayScreenBuilds) {
    // The mission has to be chosen before the scene is loaded, because the scene is built for it.
    Prefs::SetSMap(1);
    Prefs::SetCurrentLevelOfStoryOne(0);
    auto& screen = engine::Service<engine::UiScreen>();
    screen.SetSize(GetParam());
    screen.SetPixelsPerPoint(GetParam().y < 720 ? 1.0f : 2.0f);
    engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
    engine::LoadScene("StoryOne_Levels");
    RunFrames(3);
    engine::Node& canvasNode = *engine::FindNode("Canvas");
    const engine::Canvas& canvas = *canvasNode.GetComponent<engine::Canvas>();
    // Taken from the canvas and not the window, since units are not pixels: the phone's 1830x824
    // pixels make a canvas 618 high, which is short, while the desktop's 720 is not.
    const bool shortScreen = canvas.Rect().height < 700.0f;
    const ControlLayout usual = ControlLayout::Default(shortScreen);
    for (PlacedControl control : ControlLayout::kControls) {
        const engine::Node* node =
            canvasNode.Find(std::string("Gameplay/Controls/") + ControlLayout::NodeName(control));
        ASSERT_TRUE(node) << ControlLayout::NodeName(control);
        EXPECT_TRUE(Near(engine::CanvasRectOf(*node), usual.RectOn(control, canvas.SafeRect())))
            << ControlLayout::NodeName(control) << ": built " << Show(engine::CanvasRectOf(*node))
            << ", model " << Show(usual.RectOn(control, canvas.SafeRect()));
    }
    const auto placed = usual.Placed(canvas.SafeRect());
    for (const content::HudFixture& fixture : content::HudFixtures()) {
        // A fixture with no path names no node to look up, so there is nothing built to compare
        // its place with.
        if (std::string(fixture.path).empty()) {
            continue;
        }
        const engine::Node* node = canvasNode.Find(fixture.path);
        ASSERT_TRUE(node) << fixture.path;
        // Fixture and model are matched by their words, so rewording one without the other ends in
        // the check below.
        const auto model = std::find_if(placed.begin(), placed.end(),
                                        [&](const auto& p) { return p.words == fixture.words; });
        ASSERT_NE(model, placed.end());
        EXPECT_TRUE(Near(engine::CanvasRectOf(*node), model->rect))
            << fixture.path << ": built " << Show(engine::CanvasRectOf(*node)) << ", model "
            << Show(model->rect);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlLayoutOnThePlayScreen,
                         ::testing::Values(glm::vec2{1280, 720}, glm::vec2{2400, 1080},
                                           glm::vec2{1830, 824}));

}  // namespace
