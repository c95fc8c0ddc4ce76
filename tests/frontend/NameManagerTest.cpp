/*
 * Drives the name panel through opening, refusal and acceptance, with a recording device in place
 * of the real one and a top bar beside it. Opening the panel starts the prompt and a delay before
 * the field and button appear; confirming then either complains or stores the name, closes the
 * panel and updates the top bar. The tests step simulated time with RunFor, so they open first,
 * let the delay pass and then confirm.
 */
#include <memory>

#include <gtest/gtest.h>

#include "content/menus/MenuWidgets.h"
#include "frontend/NameManager.h"
#include "menus/TopBarScript.h"
#include "mission/TextTyper.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using Prefs = PlayerPrefsManager;

// A hidden name panel beside a screen with its top bar.
class NameManagerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<engine::RecordingDevice>();
        engine::Device::Install(device);
        Prefs::SetPlayerName("Soldier");
        Prefs::SetIsPlayerNameSet(1);

        engine::Node& canvas = engine::ui::MakeCanvas(scene()).node();
        engine::Node& screen = engine::ui::MakeNode(canvas, "Screen");
        // The screen is off while its top bar is built, and switched on when the bar is complete.
        screen.SetActive(false);
        topBar = &content::MakeTopBar(screen);
        screen.SetActive(true);
        panel = &engine::ui::MakeNode(canvas, "NamePanel");
        // Switched off before NameManager is added, so that its opening work waits for Open(),
        // when the fields below have been filled in.
        panel->SetActive(false);
        names = &panel->AddComponent<NameManager>();
        names->namePanel = *panel;
        engine::Text& prompt = engine::ui::MakeLabel(*panel, "Prompt", "", engine::RectSpec::Fill());
        TextTyper& typer = prompt.node().AddComponent<TextTyper>();
        typer.textt = prompt;
        // The prompt has 22 characters, so at 0.01 s each it is typed long before the 1.9 s mark
        // at which a test reads it.
        typer.letterPause = 0.01f;
        names->nameText = typer;
        engine::TextInput& input = engine::ui::MakeTextInput(*panel, "Input", engine::RectSpec::Fill());
        names->nameInput = input;
        names->placeholderText = input.placeholder;
        names->okButton = engine::ui::MakeButton(*panel, "OK", "OK", engine::RectSpec::Fill());
        names->required = engine::ui::MakeNode(*panel, "Required");
    }
    void Open() { panel->SetActive(true); }
    bool OkShown() const { return names->okButton->node().activeSelf(); }
    // Calls SetName directly instead of clicking OK, so it does not depend on the button being
    // shown.
    void Confirm(const std::string& typed) {
        names->nameInput->SetText(typed);
        names->SetName();
    }

    std::shared_ptr<engine::RecordingDevice> device;
    TopBarScript* topBar = nullptr;
    engine::Node* panel = nullptr;
    NameManager* names = nullptr;
};

TEST_F(NameManagerTest, OpeningTypesThePromptAndShowsTheFieldAfterTwoSeconds) {
    names->nameText->textt->SetText("left over");
    Open();
    EXPECT_EQ(names->nameText->textt->text(), "");
    EXPECT_EQ(names->placeholderText->text(), "Soldier");
    EXPECT_FALSE(names->nameInput->node().activeSelf());
    EXPECT_FALSE(OkShown());
    // 1.9 s and then 0.2 s more, 2.1 in all, put one check on either side of the two-second mark.
    RunFor(1.9);
    EXPECT_FALSE(OkShown());
    EXPECT_EQ(names->nameText->textt->text(), "Enter your name......!");
    RunFor(0.2);
    EXPECT_TRUE(OkShown());
    EXPECT_TRUE(names->nameInput->node().activeSelf());
}

TEST_F(NameManagerTest, EmptyNameIsRefusedAndNothingStored) {
    Open();
    RunFor(2.1);
    Confirm("");
    EXPECT_EQ(device->vibrations, 1);
    EXPECT_TRUE(names->required->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Prefs::GetPlayerName(), "Soldier");
    EXPECT_EQ(Prefs::GetIsPlayerNameSet(), 1);
}

TEST_F(NameManagerTest, AcceptedNameIsStoredShownOnTheTopBarAndEndsTheHint) {
    Open();
    RunFor(2.1);
    EXPECT_TRUE(topBar->gesture->activeSelf());
    // A single space is accepted and stored as typed: the name is not trimmed, and only an empty
    // one is shown to be refused.
    Confirm(" ");
    EXPECT_EQ(names->name, " ");
    EXPECT_EQ(Prefs::GetPlayerName(), " ");
    EXPECT_EQ(Prefs::GetIsPlayerNameSet(), 3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(names->required->activeSelf());
    EXPECT_EQ(topBar->nameText->text(), " ");
    EXPECT_FALSE(topBar->gesture->activeSelf());

    // Reopened, it starts afresh with the new name as the placeholder.
    Open();
    EXPECT_EQ(names->placeholderText->text(), " ");
    EXPECT_FALSE(OkShown());
}

}  // namespace
