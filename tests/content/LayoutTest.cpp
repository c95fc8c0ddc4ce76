// The house layout rules over every screen the real builders make, one screen at a
// time, on the reference phone and on a wide one: readable, whole, unclipped text
// that never runs into other text, and controls a finger can hit.
#include "content/style/LayoutCheck.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenusScene.h"
#include "content/startup/StartupScene.h"
#include "content/style/Modal.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiHelpers.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using content::LayoutCheck;

// Every character as wide as its line is high: a stand-in for the font checks themselves.
class WideGlyphs : public engine::GlyphMetrics {
  public:
    float Advance(char32_t, float size) const override { return size; }
};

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
    EXPECT_FALSE(flagged("Screen/UnderModal"));
    EXPECT_FALSE(flagged("Screen/Modal/InModal"));
    EXPECT_FALSE(flagged("Hidden/Tiny")) << "what is not shown is not checked";
    // The long line is both too wide for its rect and, centred on it, off the left edge.
    EXPECT_EQ(problems.size(), 7u) << LayoutCheck::Describe(problems);
}

// One more state of a screen to check, beyond the screen as built: the panels a player opens
// on it (`show`) and the ones that give way to them (`hide`), as paths under the canvas.
struct ScreenState {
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
    };
    return states;
}

struct ScreenCase {
    const char* name;
    glm::vec2 pixels;
};

class ShippedScreens : public testing_support::EngineFixture,
                       public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void Open(const char* scene) {
        PlayerPrefsManager::SetSMap(1);
        PlayerPrefsManager::SetCurrentLevelOfStoryOne(0);
        engine::Service<engine::UiScreen>().SetSize(GetParam().pixels);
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

    std::unique_ptr<engine::Font> regular_ = LoadFont(engine::FontSet::kRegularPath);
    // Bold is the wider face: what fits in bold fits in regular.
    std::unique_ptr<engine::Font> bold_ = LoadFont(engine::FontSet::kBoldPath);

  private:
    std::string CheckShown(engine::Node& shown, const std::string& name) {
        const auto& children = canvas_->children();
        for (size_t i = 0; i < children.size(); ++i) {
            // The backdrop stays: it is behind every screen.
            children[i]->SetActive(children[i].get() == &shown || (was_[i] && i == 0));
        }
        const auto problems = LayoutCheck::Check(*canvas_, *bold_);
        return problems.empty() ? "" : name + ":\n" + LayoutCheck::Describe(problems);
    }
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
    std::vector<bool> was_;
};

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

TEST_P(ShippedScreens, MissionScreensKeepTheRules) {
    Open("StoryOne_Levels");
    const std::string report = CheckEachScreen("Canvas");
    EXPECT_TRUE(report.empty()) << report;
}

auto CaseName = [](const auto& info) { return std::string(info.param.name); };

// Every shape from a 4:3 tablet or browser window to a 21:9 phone.
INSTANTIATE_TEST_SUITE_P(Shapes, ShippedMenuScreens,
                         ::testing::Values(ScreenCase{"Tablet1024x768", {1024, 768}},
                                           ScreenCase{"Reference1280x720", {1280, 720}},
                                           ScreenCase{"Wide2400x1080", {2400, 1080}},
                                           ScreenCase{"UltraWide3440x1440", {3440, 1440}}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(Phones, ShippedScreens,
                         ::testing::Values(ScreenCase{"Reference1280x720", {1280, 720}},
                                           ScreenCase{"Wide2400x1080", {2400, 1080}}),
                         CaseName);

}  // namespace
