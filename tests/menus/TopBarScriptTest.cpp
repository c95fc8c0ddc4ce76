/*
 * Checks what the menus' top bar does each time it is shown: it fills in cash and name, sets
 * energy to full and starts the name hint's timer. Profile values are written first, because the
 * bar starts hidden and showing it sets the work off.
 */
#include <gtest/gtest.h>

#include "content/menus/MenuWidgets.h"
#include "menus/TopBarScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using Prefs = PlayerPrefsManager;

// The menus' own top bar on a bare screen, hidden until a test shows it.
class TopBarScriptTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::SetCash(100);
        Prefs::SetPlayerName("Soldier");
        Prefs::SetIsPlayerNameSet(1);
        Prefs::SetEnergy(3);
        engine::Node& canvas = engine::ui::MakeCanvas(scene()).node();
        screen = &engine::ui::MakeNode(canvas, "Screen");
        screen->SetActive(false);
        bar = &content::MakeTopBar(*screen);
    }
    void Show() { screen->SetActive(true); }
    bool HintShown() const { return bar->gesture->IsActiveInHierarchy(); }

    engine::Node* screen = nullptr;
    TopBarScript* bar = nullptr;
};

TEST_F(TopBarScriptTest, ShowingRefreshesCashNameAndKeepsEnergyFullAndHidden) {
    Show();
    EXPECT_EQ(bar->cashText->text(), "100");
    EXPECT_EQ(bar->nameText->text(), "Soldier");
    EXPECT_EQ(Prefs::GetEnergy(), 10);
    EXPECT_FALSE(bar->energyBar->node().activeSelf());
    EXPECT_FALSE(bar->energyBar->node().parent()->GetComponent<engine::Button>()->interactable());
    EXPECT_FLOAT_EQ(bar->energyBar->fillAmount(), 1.0f);

    // SetCash adds to the balance, so 100 and 100 make 200. The label is read after Initialization
    // runs again.
    Prefs::SetCash(100);
    bar->Initialization();
    EXPECT_EQ(bar->cashText->text(), "200");
}

TEST_F(TopBarScriptTest, NameHintShowsForFiveSecondsUntilANameIsChosen) {
    Show();
    EXPECT_TRUE(HintShown());
    // 4.9 and 0.2 make 5.1 seconds, so the two checks stand on either side of the limit.
    RunFor(4.9);
    EXPECT_TRUE(HintShown());
    RunFor(0.2);
    EXPECT_FALSE(HintShown());

    Prefs::SetIsPlayerNameSet(Prefs::Yes);
    screen->SetActive(false);
    Show();
    EXPECT_FALSE(HintShown());
}

TEST_F(TopBarScriptTest, HintShownAgainGetsItsFullTime) {
    Show();
    RunFor(3.0);
    screen->SetActive(false);
    Show();
    // Six seconds have passed since the first showing but only three since the second. A timer
    // left over from the first would have hidden the hint by now.
    RunFor(3.0);
    EXPECT_TRUE(HintShown());
    RunFor(2.1);
    EXPECT_FALSE(HintShown());
}

}  // namespace
