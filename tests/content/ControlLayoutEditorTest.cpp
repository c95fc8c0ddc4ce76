// The layout editor as a player's finger finds it on a phone: opened from the settings, a control
// dragged, a bad place refused with the reason and nothing written, Cancel forgetting, Save keeping,
// Reset going back to the usual screen.
#include "content/menus/ControlLayoutEditor.h"

#include <string>

#include <gtest/gtest.h>

#include "content/menus/MenusScene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using content::ControlLayout;
using content::ControlLayoutEditor;
using content::PlacedControl;
using Prefs = PlayerPrefsManager;

class ControlLayoutEditorTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A 915x412 phone drawn at two pixels a point.
        auto& screen = engine::Service<engine::UiScreen>();
        screen.SetSize({1830, 824});
        screen.SetPixelsPerPoint(2.0f);
        engine_->RegisterScene("Menus", content::BuildMenusScene);
        engine::LoadScene("Menus");
        RunFrames(3);
    }

    void Tap(const std::string& path) {
        engine::Node* node = engine::FindNode(path);
        ASSERT_TRUE(node) << path;
        engine::Selectable* control = node->GetComponent<engine::Selectable>();
        ASSERT_TRUE(control) << path;
        EXPECT_EQ(engine::Service<engine::UiInput>().Tap(*control), "") << path;
        RunFrames(1);
    }

    ControlLayoutEditor& Editor() {
        engine::Node* root = engine::FindNode("ControlLayout");
        EXPECT_TRUE(root);
        return *root->GetComponent<ControlLayoutEditor>();
    }

    glm::vec2 CentreOnScreen(PlacedControl control) {
        engine::Node& stand =
            *engine::FindNode(std::string("ControlLayout/Controls/") + ControlLayout::NodeName(control));
        const engine::Canvas& canvas = *engine::FindNode("ControlLayout")->GetComponent<engine::Canvas>();
        return canvas.CanvasToScreen(engine::CanvasRectOf(stand).center());
    }

    // A finger presses the control, drags it by `by` canvas units in steps, and lifts.
    void DragBy(PlacedControl control, glm::vec2 by) {
        const engine::Canvas& canvas = *engine::FindNode("ControlLayout")->GetComponent<engine::Canvas>();
        const glm::vec2 from = CentreOnScreen(control);
        const glm::vec2 to = from + by * canvas.ScaleFactor();
        auto& input = engine::Service<engine::UiInput>();
        ASSERT_TRUE(input.PointerDown(1, from));
        for (int i = 1; i <= 5; ++i) {
            input.PointerMove(1, from + (to - from) * (static_cast<float>(i) / 5.0f));
            RunFrames(1);
        }
        input.PointerUp(1, to);
        RunFrames(1);
    }

    std::string Status() {
        return engine::FindNode("ControlLayout/Toolbar/Status")->GetComponent<engine::Text>()->text();
    }
};

TEST_F(ControlLayoutEditorTest, ABadPlaceIsRefusedWithItsReasonAndNothingIsWritten) {
    Tap("Canvas/MainMenu/Settings");
    Tap("Canvas/SettingsPanel/Window/ControlLayout");
    ASSERT_TRUE(engine::FindNode("ControlLayout")->activeSelf());
    EXPECT_FALSE(engine::FindNode("Canvas/SettingsPanel")->activeSelf());
    EXPECT_EQ(Status(), ControlLayoutEditor::kHelp);

    // FIRE dragged onto RELOAD, just below it.
    const glm::vec2 fire = CentreOnScreen(PlacedControl::Fire),
                    reload = CentreOnScreen(PlacedControl::Reload);
    const float scale = engine::FindNode("ControlLayout")->GetComponent<engine::Canvas>()->ScaleFactor();
    DragBy(PlacedControl::Fire, (reload - fire) / scale);
    EXPECT_EQ(Status(), "FIRE overlaps RELOAD");
    Tap("ControlLayout/Toolbar/Save");
    EXPECT_EQ(Status(), "Not saved: FIRE overlaps RELOAD");
    EXPECT_TRUE(engine::FindNode("ControlLayout")->activeSelf()) << "the editor stays open to fix it";
    EXPECT_FALSE(ControlLayout::HasSaved());

    // Cancel: the profile keeps what it had, and the editor opens on it again.
    Tap("ControlLayout/Toolbar/Cancel");
    EXPECT_FALSE(engine::FindNode("ControlLayout")->activeSelf());
    EXPECT_TRUE(engine::FindNode("Canvas/SettingsPanel")->activeSelf());
    EXPECT_FALSE(ControlLayout::HasSaved());
    Tap("Canvas/SettingsPanel/Window/ControlLayout");
    EXPECT_TRUE(Editor().layout().IsDefault());
}

TEST_F(ControlLayoutEditorTest, SaveKeepsTheMovedResizedMirroredLayoutAndResetUndoesIt) {
    Tap("Canvas/MainMenu/Settings");
    Tap("Canvas/SettingsPanel/Window/ControlLayout");
    // FIRE to the middle of the lower screen, bigger; RELOAD picked and made smaller.
    DragBy(PlacedControl::Fire, {-420, 40});
    Tap("ControlLayout/Toolbar/Bigger");
    EXPECT_EQ(Editor().selected(), PlacedControl::Fire);
    EXPECT_NEAR(Editor().layout().place(PlacedControl::Fire).scale, 1.1f, 1e-4f);
    DragBy(PlacedControl::Reload, {0, 0});
    EXPECT_EQ(Editor().selected(), PlacedControl::Reload);
    Tap("ControlLayout/Toolbar/Smaller");
    Tap("ControlLayout/Toolbar/Smaller");
    Tap("ControlLayout/Toolbar/Smaller");
    EXPECT_FLOAT_EQ(Editor().layout().place(PlacedControl::Reload).scale,
                    ControlLayout::MinScale(PlacedControl::Reload, true))
        << "never below a whole touch target";
    Tap("ControlLayout/Toolbar/LeftHanded/Switch");
    EXPECT_TRUE(Editor().layout().mirrored);
    EXPECT_EQ(Status(), ControlLayoutEditor::kHelp);
    const ControlLayout made = Editor().layout();
    Tap("ControlLayout/Toolbar/Save");
    EXPECT_FALSE(engine::FindNode("ControlLayout")->activeSelf());
    EXPECT_EQ(Prefs::GetControlLayoutMirrored(), Prefs::Yes);
    EXPECT_EQ(ControlLayout::Saved(true), made);

    // The mirrored screen puts FIRE on the left half, where the finger left it.
    Tap("Canvas/SettingsPanel/Window/ControlLayout");
    EXPECT_EQ(Editor().layout(), made);
    const engine::Canvas& canvas = *engine::FindNode("ControlLayout")->GetComponent<engine::Canvas>();
    EXPECT_LT(CentreOnScreen(PlacedControl::Fire).x, canvas.CanvasToScreen(canvas.Rect().center()).x);

    Tap("ControlLayout/Toolbar/Reset");
    EXPECT_TRUE(Editor().layout().IsDefault());
    EXPECT_FALSE(Editor().layout().mirrored);
    EXPECT_TRUE(ControlLayout::HasSaved()) << "Reset alone writes nothing";
    Tap("ControlLayout/Toolbar/Save");
    EXPECT_FALSE(ControlLayout::HasSaved());
}

}  // namespace
