/*
 * Builds the first scene: a canvas with a backdrop, a hidden loading screen and an advert consent
 * panel, all driven by one Splash component. The builders create the nodes and store references to
 * them in the Splash, which is how it reaches them later. In the other direction, the consent
 * buttons call back into the Splash with the player's answer. The energy bar and the save notice
 * are added last, on nodes of their own.
 */
#include "content/startup/StartupScene.h"

#include "ads/AdsManager.h"
#include "content/menus/MenuWidgets.h"
#include "frontend/SaveProblemNotice.h"
#include "frontend/Splash.h"
#include "menus/EnergyBar.h"
#include "menus/Tips.h"
#include "platform/core/Scene.h"
#include "services/PlayServices.h"

namespace content {

using engine::Node;
using engine::RectSpec;
namespace ui = engine::ui;

namespace {

const std::vector<std::string> kLoadingTips = {
    "Hold your breath to steady the scope before you fire.",
    "A head shot ends it at once, and some missions count nothing else.",
    "Watch the bystanders: shooting one fails the mission.",
    "Zoom out to find your target, then zoom in to take the shot.",
    "Cash from each mission buys new rifles in the SNIPERS shop.",
    "Some targets try to escape: take them before they leave the area.",
    "The clock is running: read the briefing, then find your mark quickly.",
};

void BuildLoadingScreen(Node& canvas, Splash& splash) {
    Node& screen = ui::MakeNode(canvas, "LoadingScreen");
    engine::Text& title = ui::MakeLabel(screen, "Title", "SNIPER MISSION",
                                        RectSpec::At({0.5f, 0.0f}, {0.0f, 120.0f}, {900, 80}), 64.0f);
    title.bold = true;
    title.outline = true;

    // The ring: a radial fill on a round plate, its middle covered to leave a band.
    Node& ring = ui::MakeNode(screen, "Ring", RectSpec::Center({220.0f, 220.0f}, {0.0f, 30.0f}));
    engine::Image& track = ui::MakeImage(ring, "Track", RectSpec::Fill(), engine::Rgb(0x26313B));
    // The ring's pieces are for show, so they are kept from catching pointer input.
    track.raycastTarget = false;
    // Half of the 220 side, which turns the square plate into a circle.
    track.cornerRadius = 110.0f;
    engine::Image& fill = ui::MakeFilledImage(ring, "Radial", RectSpec::Fill(), engine::FillMethod::Radial360,
                                              ui::Theme::kAccent);
    fill.raycastTarget = false;
    fill.cornerRadius = 110.0f;
    fill.SetFillAmount(0.0f);
    // An inset of 18 leaves 184 across, and a radius of 92 keeps that round, so the visible band
    // is 18 wide. It takes a backdrop colour to read as an opening, and is made after the fill it
    // has to cover.
    engine::Image& hole = ui::MakeImage(ring, "Hole", RectSpec::Fill(18.0f), MenuStyle::kBackdropBottom);
    hole.raycastTarget = false;
    hole.cornerRadius = 92.0f;
    engine::Text& percent = ui::MakeLabel(ring, "Percent", "", RectSpec::Fill(30.0f), 40.0f);
    percent.bold = true;
    splash.loadingRadial = fill;
    splash.loadingText = percent;

    engine::Text& tip =
        ui::MakeLabel(screen, "Tip", " ", RectSpec::At({0.5f, 1.0f}, {0.0f, -60.0f}, {1000, 60}), 26.0f,
                      engine::TextAlign::Center, ui::Theme::kAccent);
    tip.node().AddComponent<Tips>().tips = kLoadingTips;
    // Stays hidden until it is switched on through the reference stored next.
    screen.SetActive(false);
    splash.loadingScreen = screen;
}

void BuildConsentPanel(Node& canvas, Splash& splash) {
    Node& window = MakeModal(canvas, "GdprPanel", "Your adverts, your choice", {980.0f, 520.0f});
    ui::MakeLabel(window, "Question",
                  "This game is free because it shows adverts. May the advert networks use what they "
                  "know about you to show adverts you may find more relevant? You can change your "
                  "answer any time under Settings.",
                  RectSpec::Inset(48.0f, 100.0f, 48.0f, 150.0f), 28.0f);
    // The handlers keep this handle and test it before calling, so a press after the Splash is
    // gone does nothing.
    engine::Ref<Splash> owner(splash);
    engine::Button& relevant =
        MakeMenuButton(window, "Relevant", "Yes, relevant adverts",
                       RectSpec::At({1.0f, 1.0f}, {-36.0f, -32.0f}, {420, kTouchTarget}), true);
    relevant.onClick.AddListener(relevant, [owner] {
        if (owner) {
            owner->SeeReleventAds();
        }
    });
    engine::Button& lessRelevant =
        MakeMenuButton(window, "LessRelevant", "No, less relevant adverts",
                       RectSpec::At({0.0f, 1.0f}, {36.0f, -32.0f}, {420, kTouchTarget}));
    lessRelevant.onClick.AddListener(lessRelevant, [owner] {
        if (owner) {
            owner->SeeLessReleventAds();
        }
    });
    // MakeModal returns the inner window. Its parent is stored instead, so that showing or hiding
    // the panel acts on the whole modal.
    splash.gdprPanel = *window.parent();
}

}  // namespace

void BuildStartupScene(engine::SceneSteps& steps) {
    // A single step builds everything, so the Splash is not left half wired between steps.
    steps.Add([](engine::Scene& scene) {
        engine::Canvas& canvas = ui::MakeCanvas(scene);
        canvas.expand = true;
        // Goes in before the screens that have to appear over it.
        MakeBackdrop(canvas.node(), false);
        // Built after the screens it drives, so they exist when it first runs.
        Node& controller = scene.CreateNode("Splash");
        // Added before the two builders run, because they write their nodes into it.
        Splash& splash = controller.AddComponent<Splash>();
        splash.adManagerObject = AdsManagerTemplate();
        splash.playServices = PlayServicesTemplate();
        BuildLoadingScreen(canvas.node(), splash);
        BuildConsentPanel(canvas.node(), splash);
        // After the controller, so a fresh profile's refill time is written before it is read.
        scene.CreateNode("EnergyBar").AddComponent<EnergyBar>();
        scene.CreateNode("SaveProblemNotice").AddComponent<SaveProblemNotice>();
    });
}

}  // namespace content
