#include "content/player/GameplayControls.h"

#include <string>

#include "combat/LungsSettings.h"
#include "combat/SenstivitySettings.h"
#include "combat/SliderSettings.h"
#include "content/player/ControlLayout.h"
#include "content/player/PlayerRig.h"
#include "content/player/ScopeHud.h"
#include "content/style/UiStyle.h"
#include "mission/PlayerUIManager.h"
#include "platform/core/Node.h"
#include "platform/input/LookArea.h"
#include "platform/input/TouchButton.h"
#include "platform/input/WalkStick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHelpers.h"

namespace content {
namespace {

using engine::Color;
using engine::Image;
using engine::Node;
using engine::RectSpec;
namespace ui = engine::ui;

// Fixed at the reference 1280 x 720 landscape screen: thumbs rest at the lower corners.
constexpr float kZoomMax = 10.0f;
constexpr Color kControl = GameplayControls::kControlColor;
constexpr Color kFire = GameplayControls::kFireColor;
// Pressed in: lit in the accent, the colour of the ring that drains round it.
constexpr Color kBreathHeld{0.55f, 0.38f, 0.12f, 0.9f};

// Takes a decoration out of touch hit-testing, so that a touch on it reaches the control or look
// surface beneath. The same image comes back, which lets a call wrap MakeImage and go on setting
// fields.
Image& Passive(Image& image) {
    image.raycastTarget = false;
    return image;
}

engine::TouchButton& RoundButton(Node& parent, const std::string& name, const std::string& label,
                                 const RectSpec& rect, Color color, float fontSize = 22.0f) {
    Image& face = ui::MakeImage(parent, name, rect, color, "Circle");
    ui::KeepInSafeArea(face.node());
    engine::TouchButton& button = face.node().AddComponent<engine::TouchButton>();
    ui::MakeLabel(face.node(), "Text", label, RectSpec::Fill(), fontSize).bold = true;
    return button;
}

// Big soft overlays of the view go into the world's picture at its scale: blended over every
// pixel of a phone's screen they cost more than the world. The reticle stays sharp over them.
Image& WithWorld(Image& image) {
    image.drawnWithWorld = true;
    return Passive(image);
}

void BuildScopeOverlay(Node& screen, PlayerUIManager& playerUi) {
    Node& scope = ui::MakeNode(screen, "ScopeOverlay");
    // The lens is square; the black bars close the rest of a wide screen.
    WithWorld(ui::MakeImage(scope, "Lens", RectSpec::Center({720, 720}), engine::colors::kWhite, "ScopeRim"))
        .preserveAspect = true;
    WithWorld(ui::MakeImage(scope, "Left", RectSpec::Stretch({0, 0}, {0.5f, 1}, {0, 0}, {-359, 0}),
                            engine::colors::kBlack));
    WithWorld(ui::MakeImage(scope, "Right", RectSpec::Stretch({0.5f, 0}, {1, 1}, {359, 0}, {0, 0}),
                            engine::colors::kBlack));
    Passive(ui::MakeImage(scope, "Reticle", RectSpec::Center({720, 720}), engine::colors::kWhite, "Reticle"))
        .preserveAspect = true;
    scope.SetActive(false);
    playerUi.scope = scope;

    Node& noise = ui::MakeNode(screen, "ScopeNoise");
    WithWorld(
        ui::MakeImage(noise, "Breathing", RectSpec::Fill(), Color{0.05f, 0.05f, 0.05f, 0.35f}, "Vignette"));
    noise.SetActive(false);
    playerUi.noise = noise;
}

// Canvas units from the crosshair out to the range words: past a group standing round the target
// at full zoom, short of the thick post 200 units out.
constexpr float kRangeWordsOut = 140.0f;

// The cast drops the fraction, so 200.0f reads 200 m; std::to_string on the float itself would
// print six decimals.
std::string RangeWords(float metres) {
    return std::to_string(static_cast<int>(metres)) + " m";
}

// Rounds left, the rifle's name, and the hold-over marks over the scope picture.
void BuildReadouts(Node& screen, Node& scope) {
    ScopeHud& hud = screen.AddComponent<ScopeHud>();
    hud.scope = scope;
    // Left of the lens, above the walk stick: readable with the scope up.
    const HudFixture& ammoPlace = HudFixtureAt("Gameplay/Controls/Ammo");
    engine::Text& ammo = ui::MakeLabel(screen, "Ammo", "", ammoPlace.tall, 28.0f, engine::TextAlign::Left);
    ammo.outline = true;
    ammo.bold = true;
    ui::KeepInSafeArea(ammo.node());
    // On a short screen the wind moves up beside the clock; the read-outs take its place, above the stick.
    ui::OnShortScreens(ammo.node(), ammoPlace.shortSheet);
    hud.ammoText = ammo;
    const HudFixture& namePlace = HudFixtureAt("Gameplay/Controls/RifleName");
    engine::Text& name =
        ui::MakeLabel(screen, "RifleName", "", namePlace.tall, 20.0f, engine::TextAlign::Left);
    name.outline = true;
    ui::KeepInSafeArea(name.node());
    ui::OnShortScreens(name.node(), namePlace.shortSheet);
    hud.rifleText = name;

    Node& marks = ui::MakeNode(scope, "HoldOver", RectSpec::Center({0, 0}));
    for (int i = 0; i < ScopeHud::kMarks; ++i) {
        const float width = 34.0f - 5.0f * static_cast<float>(i);
        Image& tick = Passive(ui::MakeImage(marks, "Mark" + std::to_string(i + 1),
                                            RectSpec::Center({width, 2}), engine::colors::kBlack));
        Passive(ui::MakeImage(tick.node(), "Dot", RectSpec::Center({5, 5}), Color{0.85f, 0.1f, 0.05f, 1},
                              "Circle"));
        // Each mark says the range it holds for, so the scope needs no legend. The words stand out
        // toward the lens's edge, where the thick post begins, level with their mark: right beside the
        // crosshair they covered the man on it, or the one standing next to him.
        ui::MakeLabel(tick.node(), "Range", RangeWords(ScopeHud::kMarkSpacing * static_cast<float>(i + 1)),
                      RectSpec::At({0, 0.5f}, {width / 2 + kRangeWordsOut, 0}, {80, 22}), UiStyle::kCaption,
                      engine::TextAlign::Left, engine::colors::kBlack)
            .bold = true;
        hud.markRects[i] = tick.node().GetComponent<engine::RectLayout>();
    }
    hud.marks = marks;
}

// A tall slider at the right edge: resting at the top is the plain view, pulling down zooms in.
engine::Slider& MakeZoomSlider(Node& screen) {
    // The knob is drawn centred on the value, so at either end half of it lies past the track: the
    // touch area reaches that far beyond both ends, and the knob travels the track alone.
    constexpr float kKnobHalf = 22.0f;
    Image& hitArea =
        ui::MakeImage(screen, "Zoom", RectSpec::At({1, 0.5f}, {-30, 20}, {80, 300 + 2 * kKnobHalf}),
                      engine::colors::kClear);
    Node& zoomNode = ui::KeepInSafeArea(hitArea.node());
    // Shorter on a short screen (a phone), so its caption stays under the counters.
    ui::OnShortScreens(zoomNode, RectSpec::At({1, 0.5f}, {-30, 30}, {80, 250 + 2 * kKnobHalf}));
    const RectSpec track = RectSpec::Stretch({0.39f, 0}, {0.61f, 1}, {0, kKnobHalf}, {0, -kKnobHalf});
    Passive(ui::MakeImage(zoomNode, "Background", track, ui::Theme::kTrack)).cornerRadius = 6.0f;
    Node& fillArea = ui::MakeNode(zoomNode, "Fill Area", track);
    Image& fill = Passive(ui::MakeImage(fillArea, "Fill", RectSpec::Fill(), Color{1, 1, 1, 0.22f}));
    fill.cornerRadius = 6.0f;
    Node& handleArea =
        ui::MakeNode(zoomNode, "Handle Slide Area", RectSpec::Inset(0, kKnobHalf, 0, kKnobHalf));
    Image& handle = Passive(ui::MakeImage(handleArea, "Handle",
                                          RectSpec::Stretch({0, 0}, {1, 0}, {4, -kKnobHalf}, {-4, kKnobHalf}),
                                          ui::Theme::kAccent, "Knob"));
    engine::Slider& zoom = zoomNode.AddComponent<engine::Slider>();
    zoom.direction = engine::Slider::Direction::BottomToTop;
    zoom.targetGraphic = handle;
    zoom.fillRect = fill.node();
    zoom.handleRect = handle.node();
    zoom.SetMaxValue(kZoomMax);
    zoom.SetMinValue(1.0f);
    zoom.SetValue(kZoomMax);
    return zoom;
}

void BuildZoomSlider(Node& screen, PlayerUIManager& playerUi) {
    engine::Slider& zoom = MakeZoomSlider(screen);
    SliderSettings& settings = zoom.node().AddComponent<SliderSettings>();
    settings.slider = zoom;
    zoom.onValueChanged.AddListener(settings, [&settings](float) { settings.OnChangeFunction(); });
    ui::MakeLabel(zoom.node(), "Label", "ZOOM", RectSpec::At({0.5f, 0}, {0, -34}, {120, 30}), 18.0f).outline =
        true;
    playerUi.slider = zoom;
}

void BuildBreath(Node& screen) {
    // Beside the walk stick, under the left thumb: the right thumb stays on FIRE, and the rifle in the
    // lower right of the view never sits behind it.
    engine::TouchButton& breath = RoundButton(screen, "Breath", "HOLD\nBREATH",
                                              RectSpec::At({0, 1}, {300, -40}, {110, 110}), kControl, 18.0f);
    Image& meter =
        Passive(ui::MakeFilledImage(breath.node(), "Lungs", RectSpec::Fill(-8), engine::FillMethod::Radial360,
                                    engine::ui::Theme::kAccent, "Ring"));
    LungsSettings& lungs = breath.node().AddComponent<LungsSettings>();
    lungs.lungsImage = meter;
    lungs.face = breath.node().GetComponent<Image>();
    lungs.label = breath.node().GetComponentInChildren<engine::Text>();
    lungs.restColor = kControl;
    lungs.heldColor = kBreathHeld;
    lungs.restWords = "HOLD\nBREATH";
    lungs.heldWords = "STEADY";
    meter.node().SetActive(false);  // idle: full and hidden until the player holds breath
    lungs.speed = 0.22f;            // a held breath lasts about four and a half seconds
    breath.onPress = [&lungs] { lungs.OffNoise(); };
    breath.onRelease = [&lungs] { lungs.OnNoise(); };
}

void BuildStick(Node& screen) {
    Image& pad =
        ui::MakeImage(screen, "Stick", RectSpec::At({0, 1}, {60, -50}, {220, 220}), kControl, "Circle");
    ui::KeepInSafeArea(pad.node());
    // Smaller on a short screen, so it stays under the wind.
    ui::OnShortScreens(pad.node(), RectSpec::At({0, 1}, {60, -40}, {180, 180}));
    engine::WalkStick& stick = pad.node().AddComponent<engine::WalkStick>();
    Image& knob =
        Passive(ui::MakeImage(pad.node(), "Knob", RectSpec::Center({90, 90}), Color{1, 1, 1, 0.6f}, "Knob"));
    stick.knob = knob.node();
    stick.radius = 80.0f;
}

}  // namespace

void GameplayControls::Build(Node& screen, PlayerUIManager& playerUi) {
    // Though clear, it stays a raycast target and catches touches that land on no control. It must
    // remain the first child: later ones lie over it, and placed last it would cover the buttons.
    Image& lookSurface = ui::MakeImage(screen, "Look", RectSpec::Fill(), engine::colors::kClear);
    lookSurface.node().AddComponent<engine::LookArea>();
    BuildScopeOverlay(screen, playerUi);
    // Dereferences the scope that BuildScopeOverlay has just registered, so these two calls cannot
    // be swapped.
    BuildReadouts(screen, *playerUi.scope);
    BuildZoomSlider(screen, playerUi);
    RoundButton(screen, "Fire", "FIRE", RectSpec::At({1, 1}, {-110, -150}, {150, 150}), kFire, 30.0f).button =
        "Fire1";
    BuildBreath(screen);
    RoundButton(screen, "Reload", "RELOAD", RectSpec::At({1, 1}, {-130, -30}, {90, 90}), kControl, 18.0f)
        .key = "R";
    // Ownership is read once in each Build call, so the button reflects the rifles owned at that
    // moment.
    engine::TouchButton& nextRifle = RoundButton(
        screen, "NextRifle", "NEXT\nRIFLE", RectSpec::At({0, 1}, {315, -170}, {80, 80}), kControl, 18.0f);
    nextRifle.key = "Q";
    // With a single rifle bought there is nothing to switch to.
    nextRifle.node().SetActive(PlayerRig::OwnedRifleCount() > 1);
    BuildStick(screen);
}

SenstivitySettings& BuildSensitivityPanel(Node& parent, const RectSpec& rect) {
    Node& panel = ui::MakeNode(parent, "Sensitivity", rect);
    ui::MakeLabel(panel, "Title", "Sensitivity", RectSpec::Stretch({0, 0}, {0.35f, 1}), 26.0f,
                  engine::TextAlign::Left);
    // The slider starts at 5 and the value label starts with the same number. They have to be kept
    // equal by hand, because the listener is added last and building the panel sets off no Test
    // call.
    engine::Slider& slider =
        ui::MakeSlider(panel, "Slider", RectSpec::Stretch({0.37f, 0}, {0.85f, 1}), 1.0f, 10.0f, 5.0f);
    slider.SetWholeNumbers(true);
    engine::Text& value = ui::MakeLabel(panel, "Value", "5", RectSpec::Stretch({0.87f, 0}, {1, 1}), 26.0f);
    // The component lives on the panel, so the returned reference is good only while the panel
    // exists.
    SenstivitySettings& settings = panel.AddComponent<SenstivitySettings>();
    settings.slider = slider;
    settings.valueText = value;
    slider.onValueChanged.AddListener(settings, [&settings](float) { settings.Test(); });
    return settings;
}

}  // namespace content
