#include "content/menus/SettingsPanel.h"

#include "combat/SenstivitySettings.h"
#include "content/menus/ControlLayoutEditor.h"
#include "content/menus/MenuWidgets.h"
#include "content/player/GameplayControls.h"
#include "content/style/UiStyle.h"
#include "frontend/Settings.h"
#include "platform/core/Node.h"
#include "profile/PlayerPrefsManager.h"

namespace content {

using engine::Node;
using engine::RectSpec;
using engine::Toggle;
namespace ui = engine::ui;

namespace {

constexpr float kRowHeight = 72.0f;
constexpr float kWindowHeight = 600.0f;
// Degrees of view per degree the phone turns: a quarter for a steady scope, up to two and a half
// for turning round without turning round.
constexpr float kTiltSensitivityMin = 0.25f;
constexpr float kTiltSensitivityMax = 2.5f;

RectSpec Row(int index, float left = 0.0f, float width = 400.0f) {
    return RectSpec::At({0.0f, 0.0f}, {left, 56.0f + index * (kRowHeight + 14.0f)}, {width, kRowHeight});
}

void Heading(Node& parent, const std::string& text) {
    ui::MakeLabel(parent, "Heading", text, RectSpec::At({0.0f, 0.0f}, {0.0f, 0.0f}, {400, 44}), 30.0f,
                  engine::TextAlign::Left, ui::Theme::kAccent)
        .bold = true;
}

// Three choices of one group, side by side under a heading, with `ticked` on until the profile
// says otherwise: the group always shows exactly one choice, and a tap on it keeps it.
void Choices(Node& group, const char* const names[3], const char* const labels[3],
             engine::Ref<Toggle>* into[3], int ticked) {
    auto& toggles = group.AddComponent<engine::ToggleGroup>();
    toggles.allowSwitchOff = false;
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = ui::MakeToggle(group, names[i], labels[i],
                                        RectSpec::At({0.0f, 0.0f}, {i * 186.0f, 56.0f}, {182, kRowHeight}),
                                        i == ticked, &toggles);
        *into[i] = toggle;
    }
}

// Tilt to aim, in a block of its own under the resolution: the switch, the degrees of view per
// degree of phone, and a line that says why the switch stayed off.
void TiltBlock(Node& window, Settings& settings, float shortBelow) {
    Node& tilt =
        ui::MakeNode(window, "Tilt", RectSpec::At({0.0f, 0.0f}, {470.0f, 490.0f}, {400, kRowHeight}));
    settings.tiltToggle = ui::MakeToggle(tilt, "Switch", "Tilt to aim",
                                         RectSpec::At({0.0f, 0.0f}, {0.0f, 0.0f}, {236, kRowHeight}), false);
    settings.tiltSensitivitySlider =
        ui::MakeSlider(tilt, "Sensitivity", RectSpec::At({0.0f, 0.0f}, {244.0f, 0.0f}, {140, kRowHeight}),
                       kTiltSensitivityMin, kTiltSensitivityMax, PlayerPrefsManager::kDefaultTiltSensitivity);
    engine::Text& note =
        ui::MakeLabel(tilt, "Note", "", RectSpec::At({0.0f, 0.0f}, {0.0f, kRowHeight + 2.0f}, {400, 26}),
                      UiStyle::kCaption, engine::TextAlign::Left, ui::Theme::kAccent);
    // A short window has no room below the sliders: the block goes to the top corner Close left
    // for the other, its note under the slider, clear of the heading's words.
    ui::OnShortScreens(tilt, RectSpec::At({0.0f, 0.0f}, {48.0f, 12.0f}, {400, kRowHeight}), shortBelow);
    ui::OnShortScreens(note.node(), RectSpec::At({0.0f, 0.0f}, {300.0f, kRowHeight}, {214, 24}), shortBelow);
    settings.tiltNote = note;
}

// On a short screen the left column has no room for a fifth row: the switch goes under the
// sensitivity, which moves up with the resolution into the room the quality's heading leaves.
void AdaptiveScaleSwitch(Node& window, Settings& settings, float shortBelow) {
    settings.adaptiveScaleToggle =
        ui::MakeToggle(window, "AdaptiveScale", "Adaptive resolution",
                       RectSpec::At({0.0f, 0.0f}, {48.0f, 490.0f}, {400, kRowHeight}), false);
    ui::OnShortScreens(settings.adaptiveScaleToggle->node(),
                       RectSpec::At({0.0f, 0.0f}, {520.0f, 444.0f}, {400, kRowHeight}), shortBelow);
}

// Opens the editor of the play screen's controls in place of the panel; it comes back after.
void ControlLayoutButton(Node& window, Node& panel, const MenuScreens& screens, float shortBelow) {
    ControlLayoutEditor& editor = ControlLayoutEditor::Build(*panel.scene(), panel, screens.click);
    engine::Button& open = MakeMenuButton(window, "ControlLayout", "Controls",
                                          RectSpec::At({1.0f, 0.0f}, {-24.0f, 16.0f}, {220, kRowHeight}));
    ui::OnShortScreens(open.node(), RectSpec::At({1.0f, 0.0f}, {-212.0f, 12.0f}, {220, kRowHeight}),
                       shortBelow);
    engine::Ref<ControlLayoutEditor> bound(editor);
    engine::Ref<Node> hide(panel);
    engine::Ref<engine::AudioSource> click = screens.click;
    open.onClick.AddListener(open, [bound, hide, click] {
        if (click) {
            click->Play();
        }
        if (hide) {
            hide->SetActive(false);
        }
        if (bound) {
            bound->Open();
        }
    });
}

}  // namespace

void BuildSettingsPanel(MenuScreens& screens) {
    Node& window = MakeModal(*screens.canvas, "SettingsPanel", "Settings", {1100.0f, kWindowHeight});
    Node& panel = *window.parent();
    Settings& settings = panel.AddComponent<Settings>();
    settings.buttonAudioSource = screens.click;
    settings.bgMusicAudioSource = screens.music;

    Node& switches = ui::MakeNode(window, "Switches", RectSpec::Inset(48.0f, 90.0f, 600.0f, 110.0f));
    Heading(switches, "Sound & picture");
    settings.AmbientSound = ui::MakeToggle(switches, "Sound", "Sound effects", Row(0), false);
    settings.AmbientMusic = ui::MakeToggle(switches, "Music", "Music", Row(1), false);
    settings.colorEffectToggle = ui::MakeToggle(switches, "Colour", "Colour effect", Row(2), false);
    settings.personalisedAdsToggle =
        ui::MakeToggle(switches, "PersonalisedAds", "Personalised adverts", Row(3), false);

    // The ticks a fresh profile shows (low quality, the screen's own resolution) until the
    // profile is read; a stored value the panel does not know leaves them as they are.
    const char* const levels[3] = {"Low", "Medium", "High"};
    Node& quality = ui::MakeNode(window, "Quality", RectSpec::Inset(520.0f, 90.0f, 24.0f, 300.0f));
    Heading(quality, "Graphics quality");
    engine::Ref<Toggle>* qualityToggles[3] = {&settings.lowQualityToggle, &settings.midQualityToggle,
                                              &settings.highQualityToggle};
    Choices(quality, levels, levels, qualityToggles, 0);

    const float shortBelow = kWindowHeight + 2.0f * kShortModalMargin;
    Node& resolution = ui::MakeNode(window, "Resolution", RectSpec::Inset(520.0f, 260.0f, 24.0f, 130.0f));
    ui::OnShortScreens(resolution, RectSpec::Inset(520.0f, 226.0f, 24.0f, 130.0f), shortBelow);
    Heading(resolution, "Resolution");
    engine::Ref<Toggle>* resolutionToggles[3] = {&settings.lowResToggle, &settings.medResToggle,
                                                 &settings.highResToggle};
    Choices(resolution, levels, levels, resolutionToggles, 2);

    // The same look sensitivity as the pause screen's, stored in the same profile value.
    // A short screen's window loses height: Close then goes to the top corner, clear of the slider.
    SenstivitySettings& sensitivity = BuildSensitivityPanel(
        window, RectSpec::At({0.0f, 0.0f}, {520.0f, 408.0f}, {556, UiStyle::kMinTouch}));
    ui::OnShortScreens(sensitivity.node(),
                       RectSpec::At({0.0f, 0.0f}, {520.0f, 362.0f}, {556, UiStyle::kMinTouch}), shortBelow);

    TiltBlock(window, settings, shortBelow);
    AdaptiveScaleSwitch(window, settings, shortBelow);
    ControlLayoutButton(window, panel, screens, shortBelow);

    settings.BindToggles();
    engine::Button& close = MakeCloseButton(window);
    ui::OnShortScreens(close.node(), RectSpec::At({1.0f, 0.0f}, {-16.0f, 12.0f}, {180, UiStyle::kMinTouch}),
                       shortBelow);
    screens.settings = settings;
    screens.settingsPanel = panel;
}

}  // namespace content
