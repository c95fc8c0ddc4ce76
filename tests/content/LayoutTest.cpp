// The house layout rules over every screen the real builders make, one screen at a
// time, on the reference phone and on a wide one: readable, whole, unclipped text
// that never runs into other text, and controls a finger can hit.
#include "content/style/LayoutCheck.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/gameplay/GameplayScene.h"
#include "content/menus/MenusScene.h"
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
    EXPECT_FALSE(flagged("Hidden/Tiny")) << "what is not shown is not checked";
    // The long line is both too wide for its rect and, centred on it, off the left edge.
    EXPECT_EQ(problems.size(), 6u) << LayoutCheck::Describe(problems);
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
        engine_->RegisterScene("Menus", content::BuildMenusScene);
        engine_->RegisterScene("StoryOne_Levels", content::BuildGameplayScene);
        engine::LoadScene(scene);
        RunFrames(3);
    }
    // Shows each of the canvas's screens alone in turn and checks it.
    std::string CheckEachScreen(const std::string& canvasPath) {
        engine::Node* canvas = engine::FindNode(canvasPath);
        EXPECT_TRUE(canvas) << canvasPath;
        if (!canvas || !regular_ || !bold_) {
            return "";
        }
        std::string report;
        std::vector<bool> was;
        for (const auto& child : canvas->children()) {
            was.push_back(child->activeSelf());
        }
        for (size_t shown = 0; shown < canvas->children().size(); ++shown) {
            for (size_t i = 0; i < canvas->children().size(); ++i) {
                // The backdrop stays: it is behind every screen.
                canvas->children()[i]->SetActive(i == shown || (was[i] && i == 0));
            }
            const auto problems = LayoutCheck::Check(*canvas, *bold_);
            if (!problems.empty()) {
                report += canvas->children()[shown]->name() + ":\n" + LayoutCheck::Describe(problems);
            }
        }
        return report;
    }
    std::unique_ptr<engine::Font> regular_ = LoadFont(engine::FontSet::kRegularPath);
    // Bold is the wider face: what fits in bold fits in regular.
    std::unique_ptr<engine::Font> bold_ = LoadFont(engine::FontSet::kBoldPath);
};

TEST_P(ShippedScreens, MenuScreensKeepTheRules) {
    Open("Menus");
    const std::string report = CheckEachScreen("Canvas");
    EXPECT_TRUE(report.empty()) << report;
}

TEST_P(ShippedScreens, MissionScreensKeepTheRules) {
    Open("StoryOne_Levels");
    const std::string report = CheckEachScreen("Canvas");
    EXPECT_TRUE(report.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(Phones, ShippedScreens,
                         ::testing::Values(ScreenCase{"Reference1280x720", {1280, 720}},
                                           ScreenCase{"Wide2400x1080", {2400, 1080}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
