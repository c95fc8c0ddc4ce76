// The house layout rules over every screen the real builders make, one screen at a
// time, on the reference phone and on a wide one: readable, whole, unclipped text
// that never runs into other text, and controls a finger can hit.
#include "content/style/LayoutCheck.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/gameplay/GameplayScene.h"
#include "content/menus/ControlLayoutEditor.h"
#include "content/menus/MenusScene.h"
#include "content/player/ControlLayout.h"
#include "content/rifles/RifleModels.h"
#include "content/startup/StartupScene.h"
#include "content/style/HudCheck.h"
#include "content/style/Modal.h"
#include "mission/GameStateManager.h"
#include "mission/PlayerUIManager.h"
#include "mission/TextTyper.h"
#include "platform/adnetworks/AdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHelpers.h"
#include "platform/weaponkit/Rifle.h"
#include "platform/weaponkit/WeaponHandler.h"
#include "profile/GameData.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using content::LayoutCheck;

// Every character as wide as its line is high: a stand-in for the font checks themselves.
class WideGlyphs : public engine::GlyphMetrics {
  public:
    float Advance(char32_t, float size) const override { return size; }
};

// A failed load is a non-fatal test failure and returns null, so whoever uses the font must test
// the pointer before dereferencing it.
std::unique_ptr<engine::Font> LoadFont(const char* path) {
    std::string error;
    auto font = engine::Font::Load(path, error);
    EXPECT_TRUE(font) << error << " (Debian package fonts-dejavu-core)";
    return font;
}

class LayoutCheckTest : public testing_support::EngineFixture {
  protected:
    engine::Node& MakeCanvas() { return engine::ui::MakeCanvas(*engine::ActiveScene()).node(); }
};

TEST_F(LayoutCheckTest, FindsEachKindOfFault) {
    namespace ui = engine::ui;
    using engine::RectSpec;
    engine::Node& canvas = MakeCanvas();
    engine::Node& screen = ui::MakeNode(canvas, "Screen");
    ui::MakeLabel(screen, "Fits", "OK", RectSpec::At({0, 0}, {10, 10}, {200, 40}), 28.0f);
    ui::MakeLabel(screen, "Tiny", "small", RectSpec::At({0, 0}, {10, 300}, {200, 40}), 10.0f);
    ui::MakeLabel(screen, "Long", "far too long", RectSpec::At({0, 0}, {10, 400}, {100, 40}), 28.0f).wrap =
        false;
    ui::MakeLabel(screen, "Off", "edge", RectSpec::At({1, 0}, {100, 500}, {200, 40}), 28.0f);
    ui::MakeLabel(screen, "Over", "OK", RectSpec::At({0, 0}, {10, 10}, {200, 40}), 28.0f);
    ui::MakeButton(screen, "Small", "x", RectSpec::At({0, 0}, {600, 10}, {40, 40}));
    ui::MakeButton(screen, "Big", "Go", RectSpec::At({0, 0}, {600, 100}, {200, 88}));
    // A panel built after a button, over it: the button cannot be pressed there.
    ui::MakeButton(screen, "Covered", "A", RectSpec::At({0, 0}, {900, 100}, {200, 88}));
    ui::MakePanel(screen, "Cover", RectSpec::At({0, 0}, {950, 150}, {200, 88}), engine::colors::kWhite);
    // A modal over a button is what a modal is for; a button inside it is not covered by its blocker.
    ui::MakeButton(screen, "UnderModal", "B", RectSpec::At({0, 0}, {900, 400}, {200, 88}));
    engine::Node& modal = ui::MakeNode(screen, "Modal");
    modal.AddComponent<content::Modal>();
    ui::MakeImage(modal, "Blocker", RectSpec::Fill(), engine::colors::kWhite);
    ui::MakeButton(modal, "InModal", "C", RectSpec::At({0, 0}, {900, 600}, {200, 88}));
    engine::Node& hidden = ui::MakeNode(canvas, "Hidden");
    ui::MakeLabel(hidden, "Tiny", "small", RectSpec::At({0, 0}, {10, 300}, {200, 40}), 10.0f);
    hidden.SetActive(false);

    WideGlyphs glyphs;
    const auto problems = LayoutCheck::Check(canvas, glyphs);
    auto flagged = [&](const std::string& path) {
        for (const auto& p : problems) {
            if (p.path == path) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(flagged("Screen/Tiny"));
    EXPECT_TRUE(flagged("Screen/Long"));
    EXPECT_TRUE(flagged("Screen/Off"));
    EXPECT_TRUE(flagged("Screen/Over"));
    EXPECT_TRUE(flagged("Screen/Small"));
    EXPECT_FALSE(flagged("Screen/Fits"));
    EXPECT_FALSE(flagged("Screen/Big"));
    EXPECT_FALSE(flagged("Screen/Big/Text"));
    EXPECT_TRUE(flagged("Screen/Covered"));
    EXPECT_TRUE(flagged("Screen/Covered/Text")) << "the cover hides its label too";
    EXPECT_FALSE(flagged("Screen/UnderModal"));
    EXPECT_FALSE(flagged("Screen/Modal/InModal"));
    EXPECT_FALSE(flagged("Hidden/Tiny")) << "what is not shown is not checked";
    // The long line is both too wide for its rect and, centred on it, off the left edge.
    EXPECT_EQ(problems.size(), 8u) << LayoutCheck::Describe(problems);
}

// The rules measured on the real screen: a phone's canvas drawn at two pixels a point.
TEST_F(LayoutCheckTest, MeasuresTextAndTouchInPointsAndKeepsControlsWhereTheyDraw) {
    namespace ui = engine::ui;
    using engine::RectSpec;
    auto& screen = engine::Service<engine::UiScreen>();
    screen.SetSize({1688, 780});
    screen.SetPixelsPerPoint(2.0f);
    screen.SetSafeInsets({88, 0, 0, 0});
    WideGlyphs glyphs;
    auto build = [&](engine::Node& canvas) {
        ui::MakeLabel(canvas, "Caption", "ok", RectSpec::At({0, 0}, {200, 10}, {200, 40}), 18.0f);
        ui::MakeButton(canvas, "Small", "x", RectSpec::At({0, 0}, {200, 100}, {72, 72}));
        ui::MakeButton(canvas, "Notched", "y", RectSpec::At({0, 0}, {10, 300}, {100, 100}));
        engine::Button& kept =
            ui::MakeButton(canvas, "Kept", "z", RectSpec::At({0, 0}, {10, 420}, {100, 100}));
        ui::KeepInSafeArea(kept.node());
        // A knob past its control's ends: a finger on that part misses the control.
        engine::Button& knobbed =
            ui::MakeButton(canvas, "Knobbed", "k", RectSpec::At({0, 0}, {600, 300}, {100, 100}));
        ui::MakeImage(knobbed.node(), "Knob", RectSpec::At({0.5f, 0}, {0, -20}, {40, 40})).raycastTarget =
            false;
    };
    auto flagged = [&](const std::vector<LayoutCheck::Problem>& problems) {
        std::vector<std::string> paths;
        for (const auto& p : problems) {
            paths.push_back(p.path);
        }
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        return paths;
    };
    // The reference rule alone shows a unit at about half a point here: too small to read or press.
    engine::Node& plain = MakeCanvas();
    plain.GetComponent<engine::Canvas>()->minPointsPerUnit = 0.0f;
    build(plain);
    EXPECT_EQ(flagged(LayoutCheck::Check(plain, glyphs)),
              (std::vector<std::string>{"Caption", "Knobbed", "Notched", "Small"}))
        << LayoutCheck::Describe(LayoutCheck::Check(plain, glyphs));
    // The house canvases keep a unit at two thirds of a point: what is left is where it draws.
    engine::Node& floored = MakeCanvas();
    build(floored);
    EXPECT_EQ(flagged(LayoutCheck::Check(floored, glyphs)), (std::vector<std::string>{"Knobbed", "Notched"}))
        << LayoutCheck::Describe(LayoutCheck::Check(floored, glyphs));
}

// A layout the player makes, as plain rects: what it says is what the editor shows.
TEST(LayoutCheckPlaces, RefusesControlsThatMeetLeaveTheScreenOrShrinkPastAFinger) {
    using Placed = LayoutCheck::Placed;
    const engine::UiRect safe{88, 0, 1184, 586};
    struct Case {
        const char* what;
        std::vector<Placed> placed;
        float pointsPerUnit;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"apart", {{"FIRE", {900, 300, 150, 150}}, {"RELOAD", {1000, 480, 90, 90}}}, 1.0f, {}},
        {"touching edges", {{"FIRE", {900, 300, 150, 150}}, {"RELOAD", {1050, 300, 90, 90}}}, 1.0f, {}},
        {"meeting",
         {{"FIRE", {900, 300, 150, 150}}, {"RELOAD", {1000, 400, 90, 90}}},
         1.0f,
         {"FIRE overlaps RELOAD"}},
        {"under the notch", {{"FIRE", {40, 300, 150, 150}}}, 1.0f, {"FIRE is off the edge of the screen"}},
        {"over a read-out",
         {{"FIRE", {100, 10, 150, 150}},
          {"the clock", {120, 16, 200, 84}, false},
          {"the wind", {90, 0, 10, 10}, false}},
         1.0f,
         {"FIRE covers the clock"}},
        {"too small", {{"RELOAD", {500, 300, 60, 90}}}, 1.0f, {"RELOAD is too small to press"}},
        {"too small in points", {{"RELOAD", {500, 300, 80, 80}}}, 0.5f, {"RELOAD is too small to press"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> said;
        for (const auto& problem : LayoutCheck::CheckPlaces(c.placed, safe, c.pointsPerUnit)) {
            said.push_back(problem.what);
        }
        EXPECT_EQ(said, c.said) << c.what;
    }
}

// One more state of a screen to check, beyond the screen as built: the panels a player opens
// on it (`show`) and the ones that give way to them (`hide`), as paths under the canvas.
struct ScreenState {
    // Name of a direct child of the canvas. The show and hide paths are looked up from this
    // screen, so a rifle's lock is written Lock, not GearSelection/Lock.
    const char* screen;
    std::vector<const char*> show;
    std::vector<const char*> hide;
};

// The menu scene's screens in the states the player brings about; every modal of every screen is
// opened on its own besides. Add a screen's states here when it gains a panel that is not a modal.
const std::vector<ScreenState>& MenuStates() {
    static const std::vector<ScreenState> states = {
        // A rifle not yet owned: its lock, price and BUY instead of SELECT.
        {"GearSelection", {"Lock", "Price", "Buy"}, {"Select"}},
        // Each tutorial tip in turn (the first shows as built).
        {"MainMenu", {"Tutorial/Tip2"}, {"Tutorial/Tip1"}},
        {"MainMenu", {"Tutorial/Tip3"}, {"Tutorial/Tip1"}},
        {"MainMenu", {"Tutorial/Tip4"}, {"Tutorial/Tip1"}},
        {"LevelSelection", {"Tutorial/Tip2"}, {"Tutorial/Tip1"}},
        {"LevelSelection", {"Tutorial/Tip3"}, {"Tutorial/Tip1"}},
    };
    return states;
}

struct ScreenCase {
    const char* name;
    glm::vec2 pixels;
    float pixelsPerPoint = 1.0f;
    engine::ScreenInsets safeInsets{};
};

void SetScreen(const ScreenCase& screen) {
    auto& ui = engine::Service<engine::UiScreen>();
    ui.SetSize(screen.pixels);
    ui.SetPixelsPerPoint(screen.pixelsPerPoint);
    ui.SetSafeInsets(screen.safeInsets);
}

class ShippedScreens : public testing_support::EngineFixture,
                       public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void Open(const char* scene) {
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(0);
        SetScreen(GetParam());
        engine_->RegisterScene("Startup", content::BuildStartupScene);
        engine_->RegisterScene("Menus", content::BuildMenusScene);
        engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
        engine::LoadScene(scene);
        RunFrames(3);
    }
    // Shows each of the canvas's screens alone in turn and checks it, then each of its modals
    // over it, then each of the `states` given.
    std::string CheckEachScreen(const std::string& canvasPath, const std::vector<ScreenState>& states = {}) {
        engine::Node* canvas = engine::FindNode(canvasPath);
        EXPECT_TRUE(canvas) << canvasPath;
        if (!canvas || !regular_ || !bold_) {
            return "";
        }
        canvas_ = canvas;
        for (const auto& child : canvas->children()) {
            was_.push_back(child->activeSelf());
        }
        std::string report;
        for (const auto& screen : canvas->children()) {
            report += CheckShown(*screen, screen->name());
            for (engine::Node* modal : ModalsUnder(*screen)) {
                modal->SetActive(true);
                report += CheckShown(*screen, screen->name() + " with " + modal->name());
                modal->SetActive(false);
            }
        }
        for (const ScreenState& state : states) {
            engine::Node* screen = canvas->Child(state.screen);
            EXPECT_TRUE(screen) << state.screen;
            if (!screen) {
                continue;
            }
            std::vector<std::pair<engine::Node*, bool>> changed;
            auto set = [&](const char* path, bool active) {
                engine::Node* node = screen->Find(path);
                EXPECT_TRUE(node) << state.screen << "/" << path;
                if (node) {
                    changed.emplace_back(node, node->activeSelf());
                    node->SetActive(active);
                }
            };
            std::string name = std::string(state.screen) + " with";
            for (const char* path : state.show) {
                set(path, true);
                name += std::string(" ") + path;
            }
            for (const char* path : state.hide) {
                set(path, false);
            }
            report += CheckShown(*screen, name);
            for (auto it = changed.rbegin(); it != changed.rend(); ++it) {
                it->first->SetActive(it->second);
            }
        }
        return report;
    }

    // Only the bold face is passed to the checks; this one still has to load, or CheckEachScreen
    // gives up.
    std::unique_ptr<engine::Font> regular_ = LoadFont(engine::FontSet::kRegularPath);
    // Bold is the wider face: what fits in bold fits in regular.
    std::unique_ptr<engine::Font> bold_ = LoadFont(engine::FontSet::kBoldPath);

  private:
    // Leaves the canvas with just this screen and the backdrop active and does not restore the
    // others; the next call sets every child afresh. The result is empty when nothing is wrong, so
    // callers can simply append it.
    std::string CheckShown(engine::Node& shown, const std::string& name) {
        const auto& children = canvas_->children();
        for (size_t i = 0; i < children.size(); ++i) {
            // The backdrop stays: it is behind every screen.
            children[i]->SetActive(children[i].get() == &shown || (was_[i] && i == 0));
        }
        const auto problems = LayoutCheck::Check(*canvas_, *bold_);
        return problems.empty() ? "" : name + ":\n" + LayoutCheck::Describe(problems);
    }
    // Walks the whole tree below the screen, listing a modal before those nested in it. The screen
    // itself is not tested, so a screen that is a modal isn't opened over itself.
    static std::vector<engine::Node*> ModalsUnder(engine::Node& screen) {
        std::vector<engine::Node*> found;
        for (const auto& child : screen.children()) {
            if (child->GetComponent<content::Modal>()) {
                found.push_back(child.get());
            }
            for (engine::Node* deeper : ModalsUnder(*child)) {
                found.push_back(deeper);
            }
        }
        return found;
    }
    engine::Node* canvas_ = nullptr;
    // Active flag of each canvas child before any was switched, by the child's index.
    std::vector<bool> was_;
};

// Adds nothing but a suite name of its own, which lets the menu tests run at four shapes while the
// mission test on the base class runs at two.
class ShippedMenuScreens : public ShippedScreens {};

TEST_P(ShippedMenuScreens, StartUpScreensKeepTheRules) {
    Open("Startup");
    const std::string report = CheckEachScreen("Canvas");
    EXPECT_TRUE(report.empty()) << report;
}

TEST_P(ShippedMenuScreens, MenuScreensKeepTheRules) {
    Open("Menus");
    const std::string report = CheckEachScreen("Canvas", MenuStates());
    EXPECT_TRUE(report.empty()) << report;
}

// The first mission's play screen with each of its tutorial's tips in turn (the first shows as built).
const std::vector<ScreenState>& MissionStates() {
    static const std::vector<ScreenState> states = {
        {"Gameplay", {"Tutorial/Tip2"}, {"Tutorial/Tip1"}},
        {"Gameplay", {"Tutorial/Tip3"}, {"Tutorial/Tip1"}},
        {"Gameplay", {"Tutorial/Tip4"}, {"Tutorial/Tip1"}},
        {"Gameplay", {"Tutorial/Tip5"}, {"Tutorial/Tip1"}},
    };
    return states;
}

TEST_P(ShippedScreens, MissionScreensKeepTheRules) {
    Open("StoryOne_Levels");
    const std::string report = CheckEachScreen("Canvas", MissionStates());
    EXPECT_TRUE(report.empty()) << report;
}

// A player's own layout: FIRE smaller at the bottom centre, and the whole screen mirrored for the
// left hand, read-outs and all.
TEST_P(ShippedScreens, MissionScreensKeepTheRulesInAPlayersMirroredLayout) {
    PlayerPrefsManager::SetControlLayout("1|Fire 0.5 1 0 -150 0.8");
    PlayerPrefsManager::SetControlLayoutMirrored(PlayerPrefsManager::Yes);
    Open("StoryOne_Levels");
    engine::Node& fire = *engine::FindNode("Canvas/Gameplay/Controls/Fire");
    const engine::Canvas& canvas = *engine::FindNode("Canvas")->GetComponent<engine::Canvas>();
    const engine::UiRect safe = canvas.SafeRect();
    const engine::UiRect at = engine::CanvasRectOf(fire);
    EXPECT_NEAR(at.width, 120.0f, 0.5f) << "the saved layout is the one shown";
    EXPECT_NEAR(at.center().x, safe.x + safe.width / 2, 0.5f);
    EXPECT_NEAR(at.center().y, safe.y + safe.height - 150.0f, 0.5f);
    // Mirrored: the pause button and the clock on the right, the zoom on the left.
    EXPECT_GT(engine::CanvasRectOf(*engine::FindNode("Canvas/PauseButton")).x, safe.x + safe.width / 2);
    EXPECT_LT(engine::CanvasRectOf(*engine::FindNode("Canvas/Gameplay/Controls/Zoom")).x,
              safe.x + safe.width / 2);
    const std::string report = CheckEachScreen("Canvas", MissionStates());
    EXPECT_TRUE(report.empty()) << report;
}

TEST_P(ShippedMenuScreens, TheControlLayoutEditorKeepsTheRules) {
    Open("Menus");
    ASSERT_TRUE(regular_ && bold_);
    engine::Node& root = *engine::FindNode("ControlLayout");
    auto& editor = *root.GetComponent<content::ControlLayoutEditor>();
    editor.Open();
    RunFrames(1);
    std::string report = LayoutCheck::Describe(LayoutCheck::Check(root, *bold_));
    editor.mirrorToggle->SetIsOn(true);
    RunFrames(1);
    report += LayoutCheck::Describe(LayoutCheck::Check(root, *bold_));
    EXPECT_EQ(root.Find("Toolbar/Status")->GetComponent<engine::Text>()->text(),
              content::ControlLayoutEditor::kHelp)
        << "the usual layout and its mirror may be saved";
    // Every control at its largest still fits its place or says why not; a bad place's words fit too.
    editor.Select(content::PlacedControl::Fire);
    for (int i = 0; i < 6; ++i) {
        editor.Bigger();
    }
    editor.Drag(content::PlacedControl::Reload, {10000, 10000});
    RunFrames(1);
    for (const auto& problem : LayoutCheck::Check(root, *bold_)) {
        // Controls may meet while the player moves them; the words and the buttons must still read.
        if (problem.what.find("covered by Controls/") == std::string::npos &&
            problem.what.find("lies across Controls/") == std::string::npos) {
            report += "  " + problem.path + ": " + problem.what + "\n";
        }
    }
    EXPECT_TRUE(report.empty()) << report;
}

// Generic, because googletest passes a parameter info object whose type depends on the fixture's
// parameter.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// Every shape from a 4:3 tablet or browser window to a 21:9 phone, on the desktop; and the
// browser's canvas on two phones and a tablet, drawn at two pixels a point (the page's cap:
// the tablet's canvas is held under 2560x1440 pixels in all).
const auto kScreens = ::testing::Values(
    ScreenCase{"Desktop1024x768", {1024, 768}}, ScreenCase{"Desktop1280x720", {1280, 720}},
    ScreenCase{"Desktop2400x1080", {2400, 1080}}, ScreenCase{"Desktop3440x1440", {3440, 1440}},
    ScreenCase{"Phone915x412", {1830, 824}, 2.0f}, ScreenCase{"Phone844x390", {1688, 780}, 2.0f},
    ScreenCase{"Tablet1180x820", {2303, 1601}, 1.952f},
    // A notch of 44 points on either side, and the bar along the
    // bottom a phone without a home button keeps clear.
    ScreenCase{"Phone844x390NotchLeft", {1688, 780}, 2.0f, {88, 0, 0, 42}},
    ScreenCase{"Phone844x390NotchRight", {1688, 780}, 2.0f, {0, 0, 88, 42}},
    ScreenCase{"Phone915x412NotchLeft", {1830, 824}, 2.0f, {88, 0, 0, 42}});

INSTANTIATE_TEST_SUITE_P(Screens, ShippedMenuScreens, kScreens, CaseName);
INSTANTIATE_TEST_SUITE_P(Screens, ShippedScreens, kScreens, CaseName);

}  // namespace

// ---- the play screen ----

namespace {

using content::HudCheck;

// The play screen of a real mission at one screen shape, with play begun.
class PlayScreen : public testing_support::EngineFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void Play(int missionIndex, const ScreenCase& screen) {
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(missionIndex);
        SetScreen(screen);
        engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
        engine::LoadScene("StoryOne_Levels");
        RunFrames(3);
        GameStateManager::instance->OkButton();
        RunFrames(2);
    }
    void Play(int missionIndex) { Play(missionIndex, GetParam()); }
    static engine::UiRect RectOf(const std::string& path) {
        const engine::Node* node = engine::FindNode(path);
        EXPECT_TRUE(node) << path;
        return node ? engine::CanvasRectOf(*node) : engine::UiRect{};
    }
    static bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
        return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) + 1.0f &&
               std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y) + 1.0f;
    }
    static std::string Longest(const std::vector<std::string>& texts) {
        std::string longest;
        for (const std::string& text : texts) {
            longest = text.size() > longest.size() ? text : longest;
        }
        return longest;
    }
    std::unique_ptr<engine::Font> bold_ = LoadFont(engine::FontSet::kBoldPath);
};

TEST_P(PlayScreen, TheBannerNeverCoversTheClockOrTheCounters) {
    Play(5);
    engine::Service<engine::AdOverlay>().SetBannerVisible(1, true, "An advert");
    // The banner is switched on after the scene has settled, so a frame runs before its strip is
    // measured.
    RunFrames(1);
    const engine::UiRect banner = RectOf("AdBanner/Strip");
    for (const char* path : {"Canvas/PauseButton", "Canvas/Gameplay/TimeBar", "Canvas/Gameplay/Wind",
                             "Canvas/Gameplay/Enemies"}) {
        EXPECT_FALSE(Overlap(banner, RectOf(path))) << "the banner covers " << path;
    }
    engine::Text& hint = *GameStateManager::instance->hintTextGameplay;
    // The longest hint of all missions replaces this mission's own, so the one check stands for
    // the worst case. The text's ink is measured rather than the rect of its node.
    hint.SetText(Longest(GameData::Shipped()->levelHints));
    ASSERT_TRUE(bold_);
    EXPECT_FALSE(Overlap(banner, HudCheck::InkOf(hint, *bold_))) << "the banner covers the hint";
}

// The longest hint of the campaign beside the most officers' bars a mission has.
TEST_P(PlayScreen, TheHintNeverRunsIntoTheOfficersBars) {
    Play(16);
    engine::Text& hint = *GameStateManager::instance->hintTextGameplay;
    hint.SetText(Longest(GameData::Shipped()->levelHints));
    ASSERT_TRUE(bold_);
    const engine::UiRect ink = HudCheck::InkOf(hint, *bold_);
    const engine::Node* bars = engine::FindNode("PoliceBars/Panel");
    // Bars that are not on screen could not be run into, so the test insists that they are shown,
    // and then that there are four; an empty panel would pass the loop unseen.
    ASSERT_TRUE(bars && bars->IsActiveInHierarchy());
    ASSERT_EQ(bars->children().size(), 4u);
    for (const auto& bar : bars->children()) {
        EXPECT_FALSE(Overlap(ink, engine::CanvasRectOf(*bar))) << "the hint runs into " << bar->name();
    }
    const std::string report = LayoutCheck::Describe(LayoutCheck::Check(*engine::FindNode("Canvas"), *bold_));
    EXPECT_TRUE(report.empty()) << report;
}

TEST_P(PlayScreen, WithTheScopeUpOnlyItsReadoutsLieOverThePicture) {
    Play(0);  // the first mission, with its tutorial running
    // The advert and the kill message are put up before the scope, so that both are present when
    // it rises.
    engine::Service<engine::AdOverlay>().SetBannerVisible(1, true, "An advert");
    GameStateManager::instance->ShowKillingText("Head shot");
    ASSERT_TRUE(PlayerUIManager::instance && PlayerUIManager::instance->scope);
    engine::Node& scope = *PlayerUIManager::instance->scope;
    scope.SetActive(true);
    RunFrames(2);
    EXPECT_FALSE(engine::FindNode("AdBanner")->activeSelf()) << "the banner is masked while the scope is up";
    const engine::Node& play = *engine::FindNode("Canvas/Gameplay");
    ASSERT_TRUE(play.Child("Tutorial") && play.Child("Tutorial")->activeSelf());
    const engine::UiRect screen = engine::FindNode("Canvas")->GetComponent<engine::Canvas>()->Rect();
    const glm::vec2 centre(screen.x + screen.width / 2, screen.y + screen.height / 2);
    // The lens is 720 units across; its picture ends at the dark rim.
    ASSERT_TRUE(bold_);
    // What is read while aiming may reach into the picture's rim on a narrow screen; the reading
    // matter (hint, tutorial, information) may not.
    std::vector<const engine::Node*> readouts{&scope, &GameStateManager::instance->killingInfoText->node()};
    for (const char* name : {"TimeBar", "Wind", "Enemies", "Ammo", "RifleName"}) {
        // Some readouts sit directly under the play screen and others under its Controls node, so
        // both places are tried in that order.
        const engine::Node* readout =
            play.Child(name) ? play.Child(name) : play.Child("Controls")->Child(name);
        ASSERT_TRUE(readout) << name;
        readouts.push_back(readout);
    }
    // Half of the lens's 720 units is 360, and 0.97 of that gives a radius of 349.2, which leaves
    // about 11 units of rim where text may lie.
    const auto problems = HudCheck::TextOverScope(play, *bold_, centre, 0.97f * 360.0f, readouts);
    EXPECT_TRUE(problems.empty()) << LayoutCheck::Describe(problems);

    scope.SetActive(false);
    RunFrames(2);
    EXPECT_TRUE(engine::FindNode("AdBanner")->activeSelf()) << "and comes back when it comes down";
    // The same check with the scope down must find something. That proves the empty result above
    // came from texts being hidden and not from a check that sees nothing.
    EXPECT_FALSE(HudCheck::TextOverScope(play, *bold_, centre, 0.97f * 360.0f, readouts).empty())
        << "the hint and the tutorial are back";
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayScreen, kScreens, CaseName);

// The missions with officers' bars, the most bars last, in either hand.
class OfficersBarsScreen : public PlayScreen {
  protected:
    // What the bars must keep clear of: the controls as built (the zoom's word with them) and the
    // places kept for the read-outs and the hint.
    std::vector<LayoutCheck::Placed> Others(const engine::UiRect& safe, bool shortScreen, bool mirrored) {
        std::vector<LayoutCheck::Placed> others;
        const engine::Node& controls = *engine::FindNode("Canvas/Gameplay/Controls");
        for (content::PlacedControl control : content::ControlLayout::kControls) {
            const engine::Node* node = controls.Child(content::ControlLayout::NodeName(control));
            if (!node || !node->IsActiveInHierarchy()) {
                continue;
            }
            others.push_back({content::ControlLayout::Words(control), engine::CanvasRectOf(*node)});
            for (const engine::Text* text : node->GetComponentsInChildren<engine::Text>()) {
                others.push_back({text->text(), HudCheck::InkOf(*text, *bold_)});
            }
        }
        content::ControlLayout usual = content::ControlLayout::Default(shortScreen);
        usual.mirrored = mirrored;
        for (const LayoutCheck::Placed& placed : usual.Placed(safe, false)) {
            if (!placed.control) {
                others.push_back(placed);
            }
        }
        return others;
    }
    // The place a player's layout keeps free for them.
    static engine::UiRect KeptFree(const engine::UiRect& safe, bool shortScreen, bool mirrored) {
        content::ControlLayout usual = content::ControlLayout::Default(shortScreen);
        usual.mirrored = mirrored;
        const auto placed = usual.Placed(safe);
        const auto bars = std::find_if(placed.begin(), placed.end(),
                                       [](const auto& p) { return p.words == "the officers' bars"; });
        EXPECT_NE(bars, placed.end());
        return bars == placed.end() ? engine::UiRect{} : bars->rect;
    }
    static bool Within(const engine::UiRect& inner, const engine::UiRect& outer) {
        return inner.x >= outer.x - 0.5f && inner.max().x <= outer.max().x + 0.5f &&
               inner.y >= outer.y - 0.5f && inner.max().y <= outer.max().y + 0.5f;
    }
};

TEST_P(OfficersBarsScreen, TheOfficersBarsStayClearOfTheControlsAndReadoutsAndRead) {
    ASSERT_TRUE(bold_);
    for (const bool mirrored : {false, true}) {
        for (const int mission : {5, 12, 16}) {
            SCOPED_TRACE("mission " + std::to_string(mission + 1) + (mirrored ? " mirrored" : ""));
            PlayerPrefsManager::SetControlLayoutMirrored(mirrored ? PlayerPrefsManager::Yes : 0);
            Play(mission);
            const engine::Node* panel = engine::FindNode("PoliceBars/Panel");
            ASSERT_TRUE(panel && panel->IsActiveInHierarchy());
            const engine::Canvas& canvas = *engine::FindNode("Canvas")->GetComponent<engine::Canvas>();
            const engine::UiRect safe = canvas.SafeRect();
            const bool shortScreen = canvas.Rect().height < engine::RectLayout::kShortBelow;
            const auto others = Others(safe, shortScreen, mirrored);
            const engine::UiRect keptFree = KeptFree(safe, shortScreen, mirrored);
            for (const auto& bar : panel->children()) {
                const engine::UiRect rect = engine::CanvasRectOf(*bar);
                EXPECT_TRUE(Within(rect, safe)) << bar->name() << " leaves the safe area";
                EXPECT_TRUE(Within(rect, keptFree)) << bar->name() << " is not where layouts keep free";
                EXPECT_EQ(rect.center().x > safe.center().x, !mirrored)
                    << bar->name() << " is on the wrong side";
                for (const LayoutCheck::Placed& other : others) {
                    EXPECT_FALSE(Overlap(rect, other.rect)) << bar->name() << " lies over " << other.words;
                }
            }
            const std::string report =
                LayoutCheck::Describe(LayoutCheck::Check(*engine::FindNode("PoliceBars"), *bold_));
            EXPECT_TRUE(report.empty()) << report;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, OfficersBarsScreen, kScreens, CaseName);
// The phones' own pixel ratios, as a desktop window run at them draws them.
INSTANTIATE_TEST_SUITE_P(NativePhones, OfficersBarsScreen,
                         ::testing::Values(ScreenCase{"Phone915x412at2_625", {2402, 1082}, 2.625f},
                                           ScreenCase{"Phone844x390at3", {2532, 1170}, 3.0f}),
                         CaseName);

using PlayScreenDialogs = PlayScreen;

TEST_F(PlayScreenDialogs, AfterTheDoubleRewardOneDialogStandsOverTheCompletionScreen) {
    Play(0, ScreenCase{"Desktop1280x720", {1280, 720}});
    GameStateManager& manager = *GameStateManager::instance;
    manager.LevelCompleted();
    engine::Node& canvas = *engine::FindNode("Canvas");
    engine::FindNode("Canvas/DoubleRewardPanel")->SetActive(true);  // the offer, as its button opens it
    EXPECT_TRUE(HudCheck::StackedDialogs(canvas).empty());
    manager.DoubleTheReward();
    RunFrames(1);
    EXPECT_TRUE(engine::FindNode("Canvas/InfoDialog")->activeSelf());
    EXPECT_TRUE(HudCheck::StackedDialogs(canvas).empty())
        << LayoutCheck::Describe(HudCheck::StackedDialogs(canvas));
    EXPECT_TRUE(HudCheck::SeeThroughWindows(canvas).empty())
        << LayoutCheck::Describe(HudCheck::SeeThroughWindows(canvas));
}

TEST_F(PlayScreenDialogs, TheChecksSeeStackedAndSeeThroughDialogs) {
    namespace ui = engine::ui;
    engine::Node& canvas = ui::MakeCanvas(scene()).node();
    for (const char* name : {"Screen", "First", "Second"}) {
        engine::Node& dialog = ui::MakeNode(canvas, name);
        // All three windows share the same centred rect and an alpha of 0.6. Each one is
        // see-through, hence three problems, but only one stacking is expected, since one dialog
        // over a screen is allowed.
        ui::MakePanel(dialog, "Window", engine::RectSpec::Center({400, 300}), engine::Color{0, 0, 0, 0.6f});
    }
    EXPECT_EQ(HudCheck::StackedDialogs(canvas).size(), 1u);
    EXPECT_EQ(HudCheck::SeeThroughWindows(canvas).size(), 3u);
}

// The rifle in the view (every rifle of the shop, in either hand) never sits behind a control the
// thumbs use.
TEST_F(PlayScreenDialogs, TheRifleInTheViewNeverCoversAControl) {
    // Every rifle bought, so each one is the rifle in hand once and NEXT RIFLE is on screen.
    for (int rifle = 0; rifle < content::RifleModels::kCount; ++rifle) {
        PlayerPrefsManager::SetUnlockPlayer(rifle, 3);
    }
    // Right-handed, then left-handed: the whole screen mirrored, and the rifle held on the left.
    for (int choice = 0; choice < 2 * content::RifleModels::kCount; ++choice) {
        const int rifle = choice % content::RifleModels::kCount;
        const bool leftHanded = choice >= content::RifleModels::kCount;
        SCOPED_TRACE(std::to_string(rifle) + (leftHanded ? " left-handed" : " right-handed"));
        PlayerPrefsManager::SetControlLayoutMirrored(leftHanded ? PlayerPrefsManager::Yes : 0);
        PlayerPrefsManager::SetCurrentlySelectedPlayer(rifle);
        Play(0, ScreenCase{"Desktop1280x720", {1280, 720}});
        const engine::WeaponHandler* weapons = engine::FindFirst<engine::WeaponHandler>();
        ASSERT_TRUE(weapons && weapons->current() && weapons->view);
        ASSERT_EQ(weapons->currentIndex(), rifle);
        ASSERT_TRUE(engine::FindNode("Canvas/Gameplay/Controls/NextRifle")->activeSelf());
        const engine::Camera& eye = *weapons->view;
        const glm::mat4 toClip = eye.ProjectionMatrix(1280.0f / 720.0f) * eye.ViewMatrix();
        std::vector<glm::vec2> drawn;
        const engine::Node& model = *weapons->current()->model;
        std::function<void(const engine::Node&)> visit = [&](const engine::Node& part) {
            for (const auto& child : part.children()) {
                visit(*child);
            }
            const engine::MeshRenderer* renderer = part.GetComponent<engine::MeshRenderer>();
            if (!renderer || !renderer->mesh) {
                return;
            }
            const glm::mat4 world = part.WorldMatrix();
            const auto& mesh = *renderer->mesh;
            for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                                c = mesh.positions[mesh.indices[t + 2]];
                for (const glm::vec3& p :
                     {a, b, c, (a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f, (a + b + c) / 3.0f}) {
                    const glm::vec4 clip = toClip * world * glm::vec4(p, 1.0f);
                    if (clip.w > 0.0f) {
                        drawn.emplace_back((clip.x / clip.w + 1.0f) * 640.0f,
                                           (1.0f - clip.y / clip.w) * 360.0f);
                    }
                }
            }
        };
        visit(model);
        ASSERT_FALSE(drawn.empty());
        const engine::Node& controls = *engine::FindNode("Canvas/Gameplay/Controls");
        for (const auto& child : controls.children()) {
            if (!child->activeSelf() || !child->GetComponent<engine::Selectable>() ||
                child->name() == "Look") {
                continue;
            }
            const engine::UiRect r = engine::CanvasRectOf(*child);
            const engine::Image* face = child->GetComponent<engine::Image>();
            const bool round = face && face->sprite() == "Circle";
            const glm::vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
            const auto covered = std::find_if(drawn.begin(), drawn.end(), [&](glm::vec2 p) {
                return round ? glm::distance(p, centre) < r.width / 2
                             : p.x > r.x && p.x < r.x + r.width && p.y > r.y && p.y < r.y + r.height;
            });
            EXPECT_EQ(covered, drawn.end()) << child->name() << " has the rifle behind it";
        }
    }
}

}  // namespace

namespace {

// Every mission's briefing and play hint, as the data has them, fit their places on every shape.
TEST_P(PlayScreen, EveryMissionsBriefingAndHintFit) {
    PlayerPrefsManager::SetSMap(1);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(1);
    SetScreen(GetParam());
    engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
    engine::LoadScene("StoryOne_Levels");
    RunFrames(3);
    GameStateManager& manager = *GameStateManager::instance;
    manager.objectiveTextTyperwithOutCutScene->Stop();
    manager.objectiveTextTyperwithOutCutScene->SetEnabled(false);
    engine::Node& canvas = *engine::FindNode("Canvas");
    engine::Node& play = *engine::FindNode("Canvas/Gameplay");
    ASSERT_TRUE(bold_);
    const GameData& data = *GameData::Shipped();
    for (size_t i = 0; i < data.levelObjectives.size(); ++i) {
        SCOPED_TRACE("mission " + std::to_string(i + 1));
        manager.objectiveTextTyperwithOutCutScene->textt->SetText(data.levelObjectives[i]);
        manager.hintText->SetText(data.levelHints[i]);
        play.SetActive(false);
        std::string report = LayoutCheck::Describe(LayoutCheck::Check(canvas, *bold_));
        EXPECT_TRUE(report.empty()) << report;
        manager.gameObjectiveScreen->SetActive(false);
        play.SetActive(true);
        manager.hintTextGameplay->SetText(data.levelHints[i]);
        report = LayoutCheck::Describe(LayoutCheck::Check(canvas, *bold_));
        EXPECT_TRUE(report.empty()) << report;
        manager.gameObjectiveScreen->SetActive(true);
    }
}

}  // namespace

namespace {

// The house rules on each screen of the gameplay scene alone (briefing, play, outcomes, pause,
// dialogs), and every dialog's window opaque, at every shape from 4:3 to 21:9.
TEST_P(PlayScreen, EveryGameplayScreenKeepsTheHouseRules) {
    Play(5);
    engine::Node& canvas = *engine::FindNode("Canvas");
    ASSERT_TRUE(bold_);
    std::string report;
    for (size_t shown = 0; shown < canvas.children().size(); ++shown) {
        for (size_t i = 0; i < canvas.children().size(); ++i) {
            // Shows exactly one child, including those that were off when play began. Unlike
            // CheckShown, it turns the backdrop off as well.
            canvas.children()[i]->SetActive(i == shown);
        }
        auto problems = LayoutCheck::Check(canvas, *bold_);
        // Window faults join the layout faults, and all screens go into one report, so a single
        // run names every screen that breaks a rule.
        for (const auto& windowProblem : HudCheck::SeeThroughWindows(canvas)) {
            problems.push_back(windowProblem);
        }
        if (!problems.empty()) {
            report += canvas.children()[shown]->name() + ":\n" + LayoutCheck::Describe(problems);
        }
    }
    EXPECT_TRUE(report.empty()) << report;
}

}  // namespace
