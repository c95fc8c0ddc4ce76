/*
 * Checks when the player is told that progress cannot be saved. A fake store supplies the problem
 * text, the notice looks at it as frames run, and the message appears in the shared information
 * dialog. The notice holds back during a mission or while another message is open, and speaks once
 * the way is clear.
 */
#include "frontend/SaveProblemNotice.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/menus/MenuWidgets.h"
#include "mission/GameStateManager.h"
#include "mission/InfoDialoge.h"
#include "platform/core/Node.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHelpers.h"
#include "support/EngineFixture.h"

namespace {

// A profile whose disk refuses writes, for as long as the test says.
class RefusingStore : public engine::MemoryPreferenceStore {
  public:
    // Hands out the public member itself, so a test can make saving fail in mid-run by assigning a
    // text. Empty means there is no problem.
    const std::string& SaveProblem() const override { return problem; }
    std::string problem;
};

class SaveProblemNoticeTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The store and the dialog are in place before the notice is added, so its first frame
        // already finds both.
        engine::PreferenceStore::Install(store);
        engine::Node& canvas = engine::ui::MakeCanvas(scene(), "Canvas", 0).node();
        dialog = &content::MakeInfoDialog(canvas);
        MakeNode("SaveProblemNotice").AddComponent<SaveProblemNotice>();
    }
    bool Shown() const { return dialog->infoDialogeMenu->activeSelf(); }
    std::string Said() const { return dialog->infoText->text(); }

    std::shared_ptr<RefusingStore> store = std::make_shared<RefusingStore>();
    InfoDialoge* dialog = nullptr;
};

TEST_F(SaveProblemNoticeTest, TellsThePlayerOnceWhyProgressIsNotSaved) {
    RunFrames(3);
    EXPECT_FALSE(Shown()) << "nothing to tell while the profile is saved";

    store->problem = "the disk is full";
    RunFrames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Said(), "Progress cannot be saved right now: the disk is full.");
    dialog->HideDialoges();
    // The problem is still set during these 30 frames, so only the notice's own memory of having
    // spoken keeps the dialog closed.
    RunFrames(30);
    EXPECT_FALSE(Shown()) << "once a run is enough";
}

TEST_F(SaveProblemNoticeTest, WaitsForTheMissionInPlayToEnd) {
    // A static flag shared by the whole program, so the test has to clear it as well as set it.
    GameStateManager::isGameRunning = true;
    store->problem = "the disk is full";
    RunFrames(5);
    EXPECT_FALSE(Shown()) << "a shot is never interrupted";
    GameStateManager::isGameRunning = false;
    RunFrames(1);
    EXPECT_TRUE(Shown());
}

TEST_F(SaveProblemNoticeTest, WaitsForAMessageAlreadyOnScreenToBeClosed) {
    dialog->ShowInformation("No video found! Try again later.");
    store->problem = "the profile folder cannot be written";
    RunFrames(5);
    // The waiting problem neither replaces the open message nor gets lost: it shows one frame
    // after that message is closed.
    EXPECT_EQ(Said(), "No video found! Try again later.");
    dialog->HideDialoges();
    RunFrames(1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Said(), "Progress cannot be saved right now: the profile folder cannot be written.");
}

}  // namespace
