/*
 * Covers three small pieces of the menus: the two-step rating prompt, the privacy notice and the
 * component that forces a font face on a label. The rating prompt is built by the real panel
 * builder and driven by pressing its buttons by path, with a recording device catching the
 * addresses it opens. The other two are put on bare nodes, created inactive, because they do their
 * work when their node is enabled.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/menus/RatePanel.h"
#include "frontend/FontFix.h"
#include "frontend/LinksConfig.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/RateUs.h"
#include "platform/core/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHelpers.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace {

using Prefs = PlayerPrefsManager;

class SmallPanelsTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        device = std::make_shared<engine::RecordingDevice>();
        engine::Device::Install(device);
        canvas = &engine::ui::MakeCanvas(scene()).node();
        LinksConfig links;
        // Ends where the application id is to be added; the rating test expects the two joined.
        links.storeDetailsAddress = "https://store.example/details?id=";
        rate = &content::BuildRatePanel(*canvas, links);
    }
    // The path starts below the canvas and must lead to a node with a Button, as neither lookup is
    // checked.
    void Press(const std::string& path) { canvas->Find(path)->GetComponent<engine::Button>()->Press(); }

    std::shared_ptr<engine::RecordingDevice> device;
    // Neither this nor the rating prompt is owned here; both live in the scene's nodes.
    engine::Node* canvas = nullptr;
    RateUs* rate = nullptr;
};

TEST_F(SmallPanelsTest, RatePromptOpensOnItsFirstStepEveryTime) {
    rate->node().SetActive(true);
    EXPECT_TRUE(rate->likeScreen->activeSelf());
    EXPECT_FALSE(rate->rateScreen->activeSelf());
    Press("RatePanel/Window/LikeScreen/Yes");
    EXPECT_TRUE(rate->rateScreen->activeSelf());
    // Hiding and showing again is what resets the steps, so a prompt left on its second step
    // starts over.
    rate->node().SetActive(false);
    rate->node().SetActive(true);
    EXPECT_TRUE(rate->likeScreen->activeSelf());
    EXPECT_FALSE(rate->rateScreen->activeSelf());
    // Saying yes to the first question is not yet an answer: the prompt may still come back until
    // 3 is stored.
    EXPECT_NE(Prefs::GetRateGame(), 3);
}

TEST_F(SmallPanelsTest, RatingOpensTheStorePageAndStopsAsking) {
    rate->node().SetActive(true);
    Press("RatePanel/Window/LikeScreen/Yes");
    Press("RatePanel/Window/RateScreen/Rate");
    EXPECT_EQ(Prefs::GetRateGame(), 3);
    // Stops the test here if nothing was opened, as the next check reads the first entry.
    ASSERT_EQ(device->openedUrls.size(), 1u);
    EXPECT_EQ(device->openedUrls[0], "https://store.example/details?id=com.sniper.mission");
    EXPECT_FALSE(rate->node().activeSelf());
}

TEST_F(SmallPanelsTest, DecliningAtEitherStepStopsAskingAndOpensNothing) {
    for (const char* decline : {"RatePanel/Window/LikeScreen/No", "RatePanel/Window/RateScreen/NoThanks"}) {
        SCOPED_TRACE(decline);
        // Clears the 3 left by the previous round, which would otherwise let the second one pass
        // without storing anything.
        Prefs::SetRateGame(0);
        rate->node().SetActive(true);
        // The second step's refusal is reached through the first step's Yes, so that path needs
        // one more press.
        if (std::string(decline).find("RateScreen") != std::string::npos) {
            Press("RatePanel/Window/LikeScreen/Yes");
        }
        Press(decline);
        EXPECT_EQ(Prefs::GetRateGame(), 3);
        EXPECT_FALSE(rate->node().activeSelf());
    }
    EXPECT_TRUE(device->openedUrls.empty());
}

TEST_F(SmallPanelsTest, PrivacyNoticeFillsItsTextWhenShownAndNamesWhatLeavesTheDevice) {
    // Inactive until its text is set, because the notice is copied into the label when the panel
    // is shown.
    engine::Node& panel = MakeNode("Privacy", false);
    PrivacyPolicy& policy = panel.AddComponent<PrivacyPolicy>();
    policy.m_Text_privacyPolicy = panel.CreateChild("Notice").AddComponent<engine::Text>();
    policy.AgrementText =
        PrivacyPolicy::NoticeText("privacy@example.com", PrivacyPolicy::Keeping::DataFolder);
    panel.SetActive(true);
    const std::string& shown = policy.m_Text_privacyPolicy->text();
    EXPECT_EQ(shown, policy.AgrementText);
    for (const char* fact : {"SQLite", "What it sends, and to whom", "privacy@example.com", "Settings"}) {
        EXPECT_NE(shown.find(fact), std::string::npos) << fact;
    }
}

TEST_F(SmallPanelsTest, PrivacyNoticeSaysWhereEachBuildKeepsItsData) {
    // Phrases the notice must contain for one kind of storage, and phrases true only of the other
    // kind, which must not slip in.
    struct Case {
        PrivacyPolicy::Keeping keeping;
        std::vector<std::string> said;
        std::vector<std::string> unsaid;
    };
    for (const Case& c : {
             Case{PrivacyPolicy::Keeping::DataFolder,
                  {"SQLite file in the game's data folder", "deleting its data folder"},
                  {"browser"}},
             Case{PrivacyPolicy::Keeping::BrowserStorage,
                  {"in this site's storage in your browser", "in the page's memory",
                   "Clearing this site's data"},
                  {"SQLite", "data folder", "local file", "Uninstalling", "user name"}},
         }) {
        const std::string notice = PrivacyPolicy::NoticeText("", c.keeping);
        for (const std::string& fact : c.said) {
            EXPECT_NE(notice.find(fact), std::string::npos) << fact;
        }
        for (const std::string& untrue : c.unsaid) {
            EXPECT_EQ(notice.find(untrue), std::string::npos) << untrue;
        }
    }
}

TEST_F(SmallPanelsTest, FontFixImposesItsFaceWheneverEnabled) {
    engine::Node& node = MakeNode("Label", false);
    auto& text = node.AddComponent<engine::Text>();
    node.AddComponent<FontFix>().theFont = FontFace::Bold;
    node.SetActive(true);
    EXPECT_TRUE(text.bold);
    // Changing the label alone is not undone at once; the face is imposed again when the node is
    // next enabled.
    text.bold = false;
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_TRUE(text.bold);
}

}  // namespace
