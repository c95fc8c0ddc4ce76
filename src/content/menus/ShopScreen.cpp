/*
 * Builds the rifle shop in two halves: a lit 3D stage holding the rifle models, and the canvas
 * screen with stats, prices, arrows and dialogs laid over it. Both halves hand their nodes to one
 * CharacterSelection component, whose methods the buttons call. Rifles, names and skin sets are
 * added in the same index order, so the shop's current index picks the matching entry in each
 * list. The stage has to be built before the skin selector, which needs its skin sets, and the
 * wiring runs last, once the other screens and the information dialog exist.
 */
#include "content/menus/ShopScreen.h"

#include <limits>
#include <string>

#include "combat/GunSkins.h"
#include "content/menus/MenuWidgets.h"
#include "content/rifles/RifleModels.h"
#include "menus/CharacterSelection.h"
#include "menus/DragMouseOrbit.h"
#include "menus/HideWhileShown.h"
#include "menus/MainMenu.h"
#include "menus/RifleStats.h"
#include "menus/TopBarScript.h"
#include "menus/Tutorial.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/input/InputWords.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "profile/GameData.h"

namespace content {

using engine::Button;
using engine::Node;
using engine::RectSpec;
using engine::Text;
using engine::TextAlign;
namespace ui = engine::ui;

namespace {

// The stage sits far below the menus' empty world so nothing else is ever in shot.
constexpr glm::vec3 kStage{0.0f, -500.0f, 0.0f};

// The middle of what a model draws, in its parent's space.
glm::vec3 DrawnMiddle(const Node& model, const Node& parent) {
    // The box starts inside out, low at the largest float and high at the lowest, so the first
    // point replaces both ends.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const engine::MeshRenderer* renderer : model.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->mesh) {
            continue;
        }
        const glm::vec3 a = renderer->mesh->BoundsMin();
        const glm::vec3 b = renderer->mesh->BoundsMax();
        // Each bit of the counter picks the far or near side on one axis: corner 5 is binary 101
        // and gives b.x, a.y, b.z. All eight corners are needed because a turned part can have any
        // of them as its outermost point.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
            const glm::vec3 point = parent.InverseTransformPoint(renderer->node().TransformPoint(local));
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    // With no mesh found the box is still inside out, and zero is returned so the caller leaves
    // the model where it is.
    return low.x <= high.x ? (low + high) * 0.5f : glm::vec3(0.0f);
}

// A rifle as the shop shows it: its middle on the point the preview turns about, so a long
// barrel never swings out of the stage; without its muzzle flash.
Node& BuildShowpiece(Node& parent, int rifle) {
    Node& model = RifleModels::Build(parent, rifle);
    if (Node* flash = model.Child("Muzzle")) {
        flash->SetActive(false);
    }
    // Both vectors are in the parent's space: a model at the origin whose middle lies at z 1.2
    // moves to z -1.2, which puts the middle on the parent's origin. Turning the parent then spins
    // the rifle about its middle.
    model.SetLocalPosition(model.LocalPosition() - DrawnMiddle(model, parent));
    return model;
}

// Returns a recipe, not a camera: the function inside runs on the root node of each copy made from
// the template.
engine::Template PreviewCamera() {
    return engine::Template{"GunCamera", [](Node& root) {
                                auto& camera = root.AddComponent<engine::Camera>();
                                camera.fieldOfView = 35.0f;
                                // A light stage, so a black or dark-skinned rifle stands out against it.
                                camera.clearColor = {0.46f, 0.50f, 0.55f, 1.0f};
                                camera.drawSky = false;
                                camera.depth = 5;
                                auto& orbit = root.AddComponent<DragMouseOrbit>();
                                // Near enough to see the rifle whole, never so near or so steep that
                                // it leaves the stage for the header or the panels beside it.
                                orbit.distance = 3.9f;
                                orbit.distanceMin = 3.5f;
                                orbit.distanceMax = 5.0f;
                                // The stage's middle, between the arrows, is left of the screen's.
                                orbit.sideShift = 0.15f;
                                orbit.yMinLimit = -12.0f;
                                orbit.yMaxLimit = 22.0f;
                                orbit.xSpeed = 40.0f;
                                orbit.ySpeed = 40.0f;
                            }};
}

// Each rifle once for the shop, and once per skin for the skin selector.
void BuildStage(engine::Scene& scene, CharacterSelection& shop,
                std::vector<engine::Ref<GunSkins>>& skinSets) {
    // One set of stage nodes serves the whole shop. The light casts no shadows and the fog is off,
    // while the ambient colours from above and below keep the sides turned away from the light
    // readable.
    Node& stage = scene.CreateNode("ShopStage");
    stage.SetPosition(kStage);
    auto& light = stage.AddComponent<engine::Light>();
    light.direction = glm::normalize(glm::vec3(-0.3f, -0.7f, -0.6f));
    light.castShadows = false;
    light.intensity = 1.2f;
    auto& environment = stage.AddComponent<engine::Environment>();
    environment.fogDensity = 0.0f;
    environment.skyAmbient = {0.62f, 0.64f, 0.68f};
    environment.groundAmbient = {0.45f, 0.42f, 0.38f};

    Node& root = stage.CreateChild("GunsRoot");
    shop.gunsRoot = root;
    // Every rifle gets two siblings under the root, a holder for browsing and a skin set. They are
    // appended in the same pass, so entry i of shop.guns and entry i of skinSets are the same
    // rifle.
    for (int rifle = 0; rifle < RifleModels::kCount; ++rifle) {
        Node& holder = root.CreateChild("Gun" + std::to_string(rifle));
        BuildShowpiece(holder, rifle);
        // The quarter turn goes on the holder, not the model, so the centring offset inside it
        // turns along and the middle stays put.
        holder.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        // Holders start hidden, otherwise all the rifles would stand inside one another at the
        // same spot.
        holder.SetActive(false);
        shop.guns.push_back(engine::Ref<Node>(holder));

        Node& skins = root.CreateChild("Skins" + std::to_string(rifle));
        skins.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        auto& selector = skins.AddComponent<GunSkins>();
        // The order of the variants is the skin number that the selector's buttons pass to
        // ActiveGun.
        for (int skin = 0; skin < RifleModels::kSkinCount; ++skin) {
            Node& variant = skins.CreateChild("Skin" + std::to_string(skin));
            BuildShowpiece(variant, rifle);
            variant.SetActive(false);
            selector.guns.push_back(engine::Ref<Node>(variant));
        }
        // The set as a whole is hidden as well as its variants, and the SKINS button switches only
        // the set back on.
        skins.SetActive(false);
        skinSets.push_back(engine::Ref<GunSkins>(selector));
    }
    Node& cameraSpot = stage.CreateChild("GunCameraIns");
    // The position is set before LookAt, since the direction is worked out from where the node
    // stands. Seen from the root, the spot is 0.6 up and 3 along z.
    cameraSpot.SetLocalPosition({0.0f, 0.6f, 3.0f});
    cameraSpot.LookAt(root.Position());
    shop.gunCameraIns = cameraSpot;
    shop.gunCamera = PreviewCamera();
}

// Builds one caption with a bar below it and returns the bar, whose fill is left to the shop. Row
// 4 starts at 16 + 4 * 62 = 264, so its bar ends at 264 + 32 + 16 = 312, inside the panel's 330;
// on a short screen it ends at 12 + 4 * 48 + 30 + 16 = 250 of 262.
engine::Image& MakeStatBar(Node& panel, const std::string& name, const std::string& label, int row) {
    // A short screen (a phone) packs the rows closer, so the panel ends above the price.
    const float y = 16.0f + static_cast<float>(row) * 62.0f;
    const float shortY = 12.0f + static_cast<float>(row) * 48.0f;
    engine::Text& caption =
        ui::MakeLabel(panel, name + "Label", label, RectSpec::At({0.0f, 0.0f}, {20.0f, y}, {300, 30}), 24.0f,
                      TextAlign::Left, engine::Rgb(0x9FB3C4));
    ui::OnShortScreens(caption.node(), RectSpec::At({0.0f, 0.0f}, {20.0f, shortY}, {300, 30}));
    engine::Image& track =
        ui::MakeImage(panel, name + "Track", RectSpec::At({0.0f, 0.0f}, {20.0f, y + 32.0f}, {300, 16}),
                      engine::Rgb(0x0B0F13, 0.9f));
    ui::OnShortScreens(track.node(), RectSpec::At({0.0f, 0.0f}, {20.0f, shortY + 30.0f}, {300, 16}));
    // The bar has the track's exact rectangle and is made after it, so it draws on top and the
    // unfilled part shows the track. Both need the same change if either is moved.
    engine::Image& bar =
        ui::MakeFilledImage(panel, name, RectSpec::At({0.0f, 0.0f}, {20.0f, y + 32.0f}, {300, 16}),
                            engine::FillMethod::Horizontal, ui::Theme::kAccent);
    ui::OnShortScreens(bar.node(), RectSpec::At({0.0f, 0.0f}, {20.0f, shortY + 30.0f}, {300, 16}));
    bar.fillOrigin = 0;
    return bar;
}

// The panel ends 150 + 330 = 480 below the top. The price panel's top edge is 140 + 64 = 204 above
// the bottom, which is 516 on a 720 unit screen and leaves 36 between them.
void BuildStats(Node& screen, CharacterSelection& shop) {
    Node& panel = ui::MakePanel(screen, "Stats", RectSpec::At({1.0f, 0.0f}, {-24.0f, 150.0f}, {340, 330}),
                                MenuStyle::kWindow);
    ui::OnShortScreens(panel, RectSpec::At({1.0f, 0.0f}, {-24.0f, 100.0f}, {340, 262}));
    ui::KeepInSafeArea(panel);
    shop.damageImg = MakeStatBar(panel, "Damage", "Damage", 0);
    shop.accuracyImg = MakeStatBar(panel, "Accuracy", "Accuracy", 1);
    shop.fireRateImg = MakeStatBar(panel, "FireRate", "Fire rate", 2);
    shop.rangeImg = MakeStatBar(panel, "Range", "Range", 3);
    shop.ammoImg = MakeStatBar(panel, "Ammo", "Ammo", 4);
}

void BuildBuyAndSelect(Node& screen, CharacterSelection& shop) {
    // Buy and Select share this one rectangle, so they overlap completely while both are active.
    // The shop keeps both nodes to switch between them.
    const RectSpec actionSpot = RectSpec::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {340, 100});
    Button& buy = MakeMenuButton(screen, "Buy", "BUY", actionSpot, true);
    // This button only asks; the purchase itself is started by the Buy button in the confirmation
    // dialog.
    Bind(buy, shop, [](CharacterSelection& s) { s.AskToBuy(); });
    shop.buyCharacterButton = buy.node();
    Button& select = MakeMenuButton(screen, "Select", CharacterSelection::kSelectLabel, actionSpot, true);
    Bind(select, shop, [](CharacterSelection& s) { s.SelectCharacter(); });
    shop.selectCharacterButton = select.node();
    // The label is kept apart from the button because the shop changes its words. The true
    // argument lets the search reach an inactive label too.
    shop.selectButtonText = select.node().GetComponentInChildren<Text>(true);

    Node& price = ui::MakePanel(screen, "Price", RectSpec::At({1.0f, 1.0f}, {-24.0f, -140.0f}, {340, 64}),
                                MenuStyle::kWindow);
    ui::KeepInSafeArea(price);
    ui::MakeImage(price, "Coin", RectSpec::At({0.0f, 0.5f}, {16.0f, 0.0f}, {40, 40}), engine::Rgb(0xF5D36B),
                  "Coin");
    // The left inset of 70 clears the coin, which ends at 16 + 40 = 56.
    shop.gunPriceText = ui::MakeLabel(price, "Text", "", RectSpec::Inset(70.0f, 0.0f, 16.0f, 0.0f), 34.0f,
                                      TextAlign::Left, engine::Rgb(0xF5D36B));
    shop.lockImageOfChar =
        ui::MakeImage(screen, "Lock", RectSpec::At({0.0f, 0.0f}, {160.0f, 170.0f}, {64, 64}),
                      engine::Rgb(0xE8A33A), "Lock")
            .node();
}

void BuildRifleName(Node& screen, CharacterSelection& shop) {
    for (int rifle = 0; rifle < RifleModels::kCount; ++rifle) {
        // Names go in by rifle index, the same order as the holders on the stage.
        shop.rifleNames.emplace_back(RifleModels::Name(rifle));
    }
    // Over the middle of the stage, between the arrows.
    Text& name =
        ui::MakeLabel(screen, "RifleName", "", RectSpec::At({0.5f, 0.0f}, {-175.0f, 178.0f}, {560, 52}),
                      38.0f, TextAlign::Center, ui::Theme::kAccent);
    name.bold = true;
    name.outline = true;
    shop.rifleNameText = name;
}

// The arrows leave room for the stats panel on the right, so the middle between them is not the
// screen's. At 1280 wide they leave 128 to 802 free, whose middle is 465, or 640 - 175: the offset
// the rifle's name uses. Moving either arrow means moving the name too.
void BuildBrowsing(Node& screen, CharacterSelection& shop) {
    Button& previous = MakeMenuButton(screen, "Previous", "<",
                                      RectSpec::At({0.0f, 0.5f}, {40.0f, 20.0f}, {kTouchTarget, 120}));
    Bind(previous, shop, [](CharacterSelection& s) { s.PreviousCharacter(); });
    // The stats panel reaches 24 + 340 = 364 in from the right edge, so an offset of 390 keeps
    // this arrow 26 clear of it.
    Button& next = MakeMenuButton(screen, "Next", ">",
                                  RectSpec::At({1.0f, 0.5f}, {-390.0f, 20.0f}, {kTouchTarget, 120}));
    Bind(next, shop, [](CharacterSelection& s) { s.NextCharacter(); });
    Node& hint = ui::MakePanel(screen, "Gesture", RectSpec::At({0.5f, 1.0f}, {-170.0f, -140.0f}, {460, 60}),
                               MenuStyle::kCallout);
    ui::MakeLabel(hint, "Text", engine::InputWords("Drag to turn the rifle, {pinch|scroll} to zoom"),
                  RectSpec::Fill(8.0f), 24.0f, TextAlign::Center, ui::Theme::kTextDark);
    // The hint starts hidden and is handed to the shop, which decides when it shows.
    hint.SetActive(false);
    shop.gesture = hint;
}

// The skin selector is a modal along the bottom, dimming the screen only lightly so the
// rifle above it stays in view while the player picks.
void BuildSkinSelector(Node& screen, CharacterSelection& shop,
                       const std::vector<engine::Ref<GunSkins>>& sets) {
    Button& open = MakeMenuButton(screen, "Skins", "SKINS",
                                  RectSpec::At({0.0f, 1.0f}, {270.0f, -24.0f}, {200, kTouchTarget}));
    // The width is a margin of 12, then 144 for each skin (a 136 button and a gap of 8), then 124
    // for Done. With three skins, for example, it is 568: the last skin ends at 436 and Done
    // starts at 456.
    const glm::vec2 size{12.0f + 144.0f * RifleModels::kSkinCount + 124.0f, 190.0f};
    ModalPlacement placement;
    placement.anchor = {0.5f, 1.0f};
    placement.offset = {0.0f, -24.0f};
    placement.dim = 0.25f;
    Node& window = MakeModal(screen, "SkinPanel", "Skins", size, placement);
    Node& panel = *window.parent();
    engine::Ref<CharacterSelection> target(shop);
    // While the panel is open the rifle on show gives way to its skin models.
    auto skinsOfShown = [target, sets]() -> GunSkins* {
        if (!target || target->currentCharacterIndex >= static_cast<int>(sets.size())) {
            return nullptr;
        }
        return sets[target->currentCharacterIndex].get();
    };
    for (int skin = 0; skin < RifleModels::kSkinCount; ++skin) {
        // Node names count from 1 while the listener passes the skin number counted from 0, so
        // "Skin1" selects skin 0.
        Button& button =
            MakeMenuButton(window, "Skin" + std::to_string(skin + 1), RifleModels::SkinName(skin),
                           RectSpec::At({0.0f, 1.0f}, {12.0f + 144.0f * skin, -16.0f}, {136, kTouchTarget}));
        button.node().GetComponentInChildren<Text>(true)->fontSize = 22.0f;
        button.onClick.AddListener(button, [skinsOfShown, skin] {
            if (GunSkins* skins = skinsOfShown()) {
                skins->ActiveGun(skin);
            }
        });
    }
    // The stock close button would only hide the modal, leaving the skin models on the stage and
    // the rifle hidden. Done therefore has its own listener that puts both back.
    Button& done = MakeMenuButton(window, "Done", "Done",
                                  RectSpec::At({1.0f, 1.0f}, {-12.0f, -16.0f}, {100, kTouchTarget}), true);
    engine::Ref<Node> panelRef(panel);
    auto closeSkins = [target, sets, panelRef] {
        // Every set is hidden, not just the current rifle's, so the stage is cleared even if the
        // index has changed since the panel opened.
        for (const auto& set : sets) {
            if (set) {
                set->node().SetActive(false);
            }
        }
        if (panelRef) {
            panelRef->SetActive(false);
        }
        // The rifle comes back wearing the skin just chosen.
        if (target && target->currentCharacterIndex < target->RifleCount()) {
            if (engine::Node* gun = target->guns[target->currentCharacterIndex].get()) {
                // Switching off first makes the next line a real change from inactive to active
                // even if the rifle was already on, so whatever it does on being enabled runs
                // again.
                gun->SetActive(false);
                gun->SetActive(true);
            }
        }
    };
    done.onClick.AddListener(done, closeSkins);

    // The rifle on show is hidden before its skin set appears, as both stand on the same spot and
    // would overlap. If no set matches, the panel still opens, with no model above it.
    open.onClick.AddListener(open, [target, skinsOfShown, panelRef] {
        if (!target || !panelRef) {
            return;
        }
        if (target->currentCharacterIndex < target->RifleCount()) {
            if (engine::Node* gun = target->guns[target->currentCharacterIndex].get()) {
                gun->SetActive(false);
            }
        }
        if (GunSkins* skins = skinsOfShown()) {
            skins->node().SetActive(true);
        }
        panelRef->SetActive(true);
    });
}

void BuildBuyConfirmDialog(Node& screen, CharacterSelection& shop) {
    Node& window = MakeModal(screen, "ConfirmBuy", "Buy this rifle?", {620, 330});
    // The message starts empty for the shop to fill in. Its bottom inset of 120 keeps it above the
    // buttons, which reach 24 + 88 = 112 up from the window's edge.
    shop.buyConfirmText =
        ui::MakeLabel(window, "Message", "", RectSpec::Inset(32.0f, 90.0f, 32.0f, 120.0f), 30.0f);
    Button& buy = MakeMenuButton(window, "Buy", "BUY",
                                 RectSpec::At({0.0f, 1.0f}, {24.0f, -24.0f}, {260, kTouchTarget}), true);
    Bind(buy, shop, [](CharacterSelection& s) { s.BuyCharacter(); });
    MakeCloseButton(window, "Cancel");
    // The shop gets the window's parent, the modal's root, so that showing or hiding it takes the
    // dim blocker along.
    shop.buyConfirmDialoge = *window.parent();
}

// Offers free coins through the same call as the button on the main screen. The 100 in the message
// is plain text, so a change to the reward has to be made here as well.
void BuildNeedCashDialog(Node& screen, CharacterSelection& shop) {
    Node& window = MakeModal(screen, "NeedCash", "Not enough cash", {620, 330});
    ui::MakeLabel(window, "Message", "Win missions to earn cash, or watch a video for 100 free coins.",
                  RectSpec::Inset(32.0f, 90.0f, 32.0f, 120.0f), 28.0f);
    Button& coins = MakeMenuButton(window, "FreeCoins", "FREE COINS",
                                   RectSpec::At({0.0f, 1.0f}, {24.0f, -24.0f}, {260, kTouchTarget}), true);
    Bind(coins, shop, [](CharacterSelection& s) { s.GetFreeCoins(); });
    MakeCloseButton(window);
    shop.needCashDialoge = *window.parent();
}

}  // namespace

void BuildShopScreen(engine::Scene& scene, MenuScreens& screens) {
    Node& screen = MakeScreen(*screens.canvas, "GearSelection", "Snipers");
    // The component sits on the screen's own node, which is where WireShopScreen looks for it
    // later.
    CharacterSelection& shop = screen.AddComponent<CharacterSelection>();
    shop.gameData = GameData::Shipped();
    shop.stats = RifleStats::Shipped();
    shop.buttonAudioSource = screens.click;
    shop.topBar = MakeTopBar(screen);
    // The full-screen backdrop would cover the stage, so it is made the target of a component on
    // this screen. It is found by its node name; if none matches, the step is skipped.
    if (Node* backdrop = screens.canvas->Child("Backdrop")) {
        screen.AddComponent<HideWhileShown>().target = *backdrop;
    }

    // BuildStage fills this list and BuildSkinSelector copies it into its listeners, so the stage
    // must come first.
    std::vector<engine::Ref<GunSkins>> skinSets;
    BuildStage(scene, shop, skinSets);
    BuildStats(screen, shop);
    BuildBuyAndSelect(screen, shop);
    BuildRifleName(screen, shop);
    BuildBrowsing(screen, shop);
    // Starts at 490, just past the SKINS button, which runs from 270 to 470 on the same bottom
    // row.
    Button& coins = MakeMenuButton(screen, "FreeCoins", "FREE COINS",
                                   RectSpec::At({0.0f, 1.0f}, {490.0f, -24.0f}, {240, kTouchTarget}));
    Bind(coins, shop, [](CharacterSelection& s) { s.GetFreeCoins(); });
    Button& back = MakeBackButton(screen);
    Bind(back, shop, [](CharacterSelection& s) { s.GoToPreviousScreen(); });
    MakeTutorial(screen, "Tutorial", WhichTutorial::WeaponSelection,
                 {{"Browse the rifles with the arrows: each has its own zoom, damage and steadiness",
                   RectSpec::At({0.5f, 1.0f}, {-170.0f, -220.0f}, {640, 80})},
                  {"BUY spends your cash; SELECT takes the rifle on your next mission",
                   RectSpec::At({0.5f, 1.0f}, {-170.0f, -220.0f}, {640, 80})},
                  {"Skins change how your rifle looks, not how it shoots",
                   RectSpec::At({0.5f, 1.0f}, {-170.0f, -220.0f}, {640, 80})}});
    // The modals come after every control and hint, so each sits on top of what it covers.
    BuildSkinSelector(screen, shop, skinSets);
    // Both dialogs have to be built after the skin selector too, to lie above its panel.
    BuildBuyConfirmDialog(screen, shop);
    BuildNeedCashDialog(screen, shop);
    // The screen starts hidden and is stored for the other screens to open.
    screen.SetActive(false);
    screens.gearSelection = screen;
}

// Runs after all the screens are built, because the information dialog is made later than the
// shop. If the shop screen or its component is absent, nothing is wired.
void WireShopScreen(MenuScreens& screens) {
    if (!screens.gearSelection) {
        return;
    }
    if (auto* shop = screens.gearSelection->GetComponent<CharacterSelection>()) {
        shop->infoDialoge = screens.infoDialog;
        // The main menu is only the fallback for going back: a previous screen that is already set
        // is kept.
        if (!shop->previousScreen && screens.mainMenu) {
            shop->previousScreen = screens.mainMenu->mainMenuScreen;
        }
    }
}

}  // namespace content
