/*
 * Checks the timed tutorial panels and the tip label, both of which start working when their node
 * is activated. A tutorial shows one panel at a time for two seconds of game time, then stores a
 * marker for its type and hides itself. The tests build nodes hidden, fill them in and only then
 * activate them.
 */
#include <gtest/gtest.h>

#include "menus/Tips.h"
#include "menus/Tutorial.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using Prefs = PlayerPrefsManager;

// Gives -1 while no marker is stored, which tells "not finished yet" from a stored value.
int Marker() {
    return engine::PreferenceStore::Current().GetInt(Prefs::TutorialPref, -1);
}

class TutorialTest : public testing_support::EngineFixture {
  protected:
    // A hidden tutorial of `panels` panels on a screen.
    Tutorial& Make(int panels, WhichTutorial type) {
        // Created inactive so that the type and the panels are in place before activation starts
        // the sequence.
        holder = &MakeNode("Tutorial", false);
        Tutorial& tutorial = holder->AddComponent<Tutorial>();
        tutorial.type = type;
        for (int i = 0; i < panels; ++i) {
            tutorial.tutorials.emplace_back(holder->CreateChild("Panel" + std::to_string(i)));
        }
        return tutorial;
    }
    // Returns the index of the active panel, or -1 when none is active, and fails the test if two
    // are active together.
    int Shown(const Tutorial& tutorial) const {
        int shown = -1;
        for (size_t i = 0; i < tutorial.tutorials.size(); ++i) {
            if (tutorial.tutorials[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two panels shown at once";
                shown = static_cast<int>(i);
            }
        }
        return shown;
    }
    engine::Node* holder = nullptr;
};

TEST_F(TutorialTest, PanelsFollowOneAnotherThenTheMarkerIsStoredAndItHides) {
    Tutorial& tutorial = Make(3, WhichTutorial::LevelSelection);
    holder->SetActive(true);
    struct Moment {
        double at;
        int panel;
    };
    double now = 0.0;
    for (const Moment& m :
         {Moment{0.0, 0}, Moment{1.9, 0}, Moment{2.1, 1}, Moment{3.9, 1}, Moment{4.1, 2}, Moment{5.9, 2}}) {
        // RunFor takes a length of time, not a moment, so each step runs only the difference, such
        // as 2.1 - 1.9 = 0.2.
        RunFor(m.at - now);
        now = m.at;
        SCOPED_TRACE("at " + std::to_string(m.at));
        EXPECT_EQ(Shown(tutorial), m.panel);
        EXPECT_TRUE(holder->activeSelf());
    }
    EXPECT_EQ(Marker(), -1);
    // This reaches 6.1 seconds, just past three panels of two seconds each.
    RunFor(0.2);
    EXPECT_EQ(Marker(), 3);
    EXPECT_FALSE(holder->activeSelf());

    // Shown again, it plays again from the first panel.
    holder->SetActive(true);
    EXPECT_EQ(Shown(tutorial), 0);
}

TEST_F(TutorialTest, WithoutPanelsItOnlyStoresItsOwnMarker) {
    Make(0, WhichTutorial::WeaponSelection);
    holder->SetActive(true);
    EXPECT_EQ(Marker(), 1);
    RunFor(5.0);
    EXPECT_EQ(Marker(), 1);
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(TutorialTest, PausedClockHoldsThePanel) {
    Tutorial& tutorial = Make(2, WhichTutorial::GamePlay);
    holder->SetActive(true);
    engine::GameClock::speed = 0.0;
    // At speed zero these five seconds count for nothing, so the first panel still needs its full
    // two seconds afterwards.
    RunFor(5.0);
    EXPECT_EQ(Shown(tutorial), 0);
    engine::GameClock::speed = 1.0;
    RunFor(2.1);
    EXPECT_EQ(Shown(tutorial), 1);
}

TEST_F(TutorialTest, TipLabelShowsATipFromItsListEachTimeOrABlankWithoutOne) {
    engine::Node& label = MakeNode("Tip", false);
    auto& text = label.AddComponent<engine::Text>("old text");
    Tips& tips = label.AddComponent<Tips>();
    label.SetActive(true);
    EXPECT_EQ(text.text(), " ");

    tips.tips = {"Breathe", "Aim", "Fire"};
    engine::Random::Seed(11);
    for (int showing = 0; showing < 6; ++showing) {
        label.SetActive(false);
        // The stale text is put back each time, so a showing that set no tip would be noticed.
        text.SetText("old text");
        label.SetActive(true);
        EXPECT_TRUE(text.text() == "Breathe" || text.text() == "Aim" || text.text() == "Fire") << text.text();
    }
}

}  // namespace
