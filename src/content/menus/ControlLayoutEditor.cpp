#include "content/menus/ControlLayoutEditor.h"

#include <cctype>

#include "content/menus/LayoutHandle.h"
#include "content/menus/MenuWidgets.h"
#include "content/player/GameplayControls.h"
#include "content/style/UiStyle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiHelpers.h"

namespace content {
namespace {

using engine::Color;
using engine::Image;
using engine::Node;
using engine::RectSpec;
namespace ui = engine::ui;

// Above the menus and their dialogs, under the adverts.
constexpr int kSortingOrder = 20;
// The sky and ground of a mission, dimmed, so the controls read as they do over the view.
constexpr Color kBackdrop = engine::Rgb(0x2E3A44);
constexpr Color kFixture = engine::Rgb(0x10161C, 0.88f);
// Where the hint and tips run: the toolbar stands there, as no control may.
constexpr Color kHintBand = engine::Rgb(0x000000, 0.25f);

const char* StandWords(PlacedControl control) {
    switch (control) {
        case PlacedControl::Breath:
            return "HOLD\nBREATH";
        case PlacedControl::NextRifle:
            return "NEXT\nRIFLE";
        case PlacedControl::Stick:
            return "";
        default:
            return ControlLayout::Words(control);
    }
}

float StandFont(PlacedControl control) {
    return control == PlacedControl::Fire ? 30.0f : UiStyle::kCaption;
}

// Show starts the status line with a problem's words, so they need a capital; Save puts them after
// "Not saved: " and uses them as they are. The cast to unsigned char is needed because toupper is
// undefined for negative values.
std::string Sentence(std::string words) {
    if (!words.empty()) {
        words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
    }
    return words;
}

// The zoom's stand-in: the track and the word above it, as the play screen draws them.
void ZoomParts(Node& stand) {
    ui::MakeImage(stand, "Track", RectSpec::Stretch({0.39f, 0}, {0.61f, 1}, {0, 22}, {0, -22}),
                  ui::Theme::kTrack)
        .raycastTarget = false;
    ui::MakeImage(stand, "Knob", RectSpec::Stretch({0, 0}, {1, 0}, {4, 0}, {-4, 44}), ui::Theme::kAccent,
                  "Knob")
        .raycastTarget = false;
    ui::MakeLabel(stand, "Label", "ZOOM", RectSpec::At({0.5f, 0}, {0, -34}, {120, 30}), UiStyle::kCaption)
        .outline = true;
}

Node& MakeStand(Node& parent, PlacedControl control, ControlLayoutEditor& editor) {
    const bool zoom = control == PlacedControl::Zoom;
    const Color face = control == PlacedControl::Fire
                           ? GameplayControls::kFireColor
                           : (zoom ? engine::colors::kClear : GameplayControls::kControlColor);
    Image& image = ui::MakeImage(parent, ControlLayout::NodeName(control), RectSpec::Center({100, 100}), face,
                                 zoom ? "" : "Circle");
    Node& stand = ui::KeepInSafeArea(image.node());
    if (zoom) {
        ZoomParts(stand);
    } else if (control == PlacedControl::Stick) {
        ui::MakeImage(stand, "Knob", RectSpec::Center({90, 90}), Color{1, 1, 1, 0.6f}, "Knob").raycastTarget =
            false;
    } else {
        ui::MakeLabel(stand, "Text", StandWords(control), RectSpec::Fill(), StandFont(control)).bold = true;
    }
    Image& ring =
        ui::MakeImage(stand, "Picked", RectSpec::Fill(), ui::Theme::kAccent, zoom ? "" : "RingThin");
    ring.raycastTarget = false;
    if (zoom) {
        // The zoom's mark is a filled plate and not a ring, so it is thinned to 0.3 alpha to keep
        // the track and knob visible through it.
        ring.color = ui::Theme::kAccent.WithAlpha(0.3f);
    }
    LayoutHandle& handle = stand.AddComponent<LayoutHandle>();
    handle.control = control;
    handle.editor = editor;
    handle.targetGraphic = image;
    const auto index = static_cast<size_t>(control);
    editor.stands[index] = stand.GetComponent<engine::RectLayout>();
    editor.rings[index] = ring;
    return stand;
}

void MakeFixtures(Node& parent, ControlLayoutEditor& editor) {
    // Plates are added in the order of HudFixtures, with none skipped, because Show pairs plate i
    // with entry i. A fixture without a caption is the hint's band, which gets a fainter plate and
    // no label.
    for (const HudFixture& fixture : HudFixtures()) {
        const bool band = std::string(fixture.caption).empty();
        Node& plate =
            ui::MakePanel(parent, band ? "Hint" : fixture.caption, fixture.tall, band ? kHintBand : kFixture);
        ui::KeepInSafeArea(plate);
        if (!band) {
            ui::MakeLabel(plate, "Text", fixture.caption, RectSpec::Fill(), 20.0f).color =
                ui::Theme::kText.WithAlpha(0.7f);
        }
        editor.fixtures.push_back(plate.GetComponent<engine::RectLayout>());
    }
}

// Two to a row across the hint's band, clear of the clock on the left and the counters on the right.
RectSpec ToolbarCell(int row, int column) {
    // Rows start at 4, 84 and 164, and the two columns each give up 6 units at the middle, a gap
    // of 12. The status line starts at 242, so a touch height above 78 would push the last row
    // into it.
    const float top = 4.0f + static_cast<float>(row) * 80.0f;
    const float half = static_cast<float>(column) * 0.5f;
    return RectSpec::Stretch({half, 0}, {half + 0.5f, 0}, {column == 0 ? 0.0f : 6.0f, top},
                             {column == 0 ? -6.0f : 0.0f, top + UiStyle::kMinTouch});
}

template <class Operation>
engine::Button& ToolButton(Node& bar, const std::string& name, const std::string& label, int row, int column,
                           ControlLayoutEditor& editor, Operation operation, bool primary = false) {
    engine::Button& button = MakeMenuButton(bar, name, label, ToolbarCell(row, column), primary);
    Bind(button, editor, operation);
    return button;
}

void MakeToolbar(Node& canvas, ControlLayoutEditor& editor) {
    Node& bar = ui::KeepInSafeArea(
        ui::MakeNode(canvas, "Toolbar", RectSpec::Stretch({0, 0}, {1, 0}, {340, 0}, {-290, 300})));
    ToolButton(bar, "Smaller", "Smaller", 0, 0, editor, [](ControlLayoutEditor& e) { e.Smaller(); });
    ToolButton(bar, "Bigger", "Bigger", 0, 1, editor, [](ControlLayoutEditor& e) { e.Bigger(); });
    Node& mirrorCell = ui::MakePanel(bar, "LeftHanded", ToolbarCell(1, 0), ui::Theme::kButtonSecondary);
    mirrorCell.GetComponent<Image>()->cornerRadius = ui::Theme::kCorner;
    engine::Toggle& mirror =
        ui::MakeToggle(mirrorCell, "Switch", "Mirror", RectSpec::Inset(12, 0, 0, 0), false);
    // The listener holds a Ref and checks it, so a switch that outlives the editor does nothing.
    // It ignores the flag it is handed, since Mirror reads the switch itself.
    engine::Ref<ControlLayoutEditor> bound(editor);
    mirror.onValueChanged.AddListener(mirror, [bound](bool) {
        if (bound) {
            bound->Mirror();
        }
    });
    editor.mirrorToggle = mirror;
    ToolButton(bar, "Reset", "Reset", 1, 1, editor, [](ControlLayoutEditor& e) { e.Reset(); });
    ToolButton(bar, "Cancel", "Cancel", 2, 0, editor, [](ControlLayoutEditor& e) { e.Cancel(); });
    ToolButton(
        bar, "Save", "Save", 2, 1, editor, [](ControlLayoutEditor& e) { e.Save(); }, true);
    engine::Text& status =
        ui::MakeLabel(bar, "Status", ControlLayoutEditor::kHelp,
                      RectSpec::Stretch({0, 0}, {1, 0}, {0, 242}, {0, 298}), 20.0f, engine::TextAlign::Top);
    status.backing = engine::Color{0.0f, 0.0f, 0.0f, 0.5f};
    editor.status = status;
}

}  // namespace

// Open does not hide returnTo, so that is left to the caller; Close only switches it back on.
ControlLayoutEditor& ControlLayoutEditor::Build(engine::Scene& scene, Node& returnTo,
                                                const engine::Ref<engine::AudioSource>& click) {
    engine::Canvas& canvas = ui::MakeCanvas(scene, "ControlLayout", kSortingOrder);
    Node& root = canvas.node();
    ControlLayoutEditor& editor = root.AddComponent<ControlLayoutEditor>();
    editor.returnTo = returnTo;
    editor.click = click;
    ui::MakeImage(root, "Backdrop", RectSpec::Fill(), kBackdrop);
    MakeFixtures(ui::MakeNode(root, "Fixtures"), editor);
    Node& controls = ui::MakeNode(root, "Controls");
    for (PlacedControl control : ControlLayout::kControls) {
        MakeStand(controls, control, editor);
    }
    MakeToolbar(root, editor);
    root.SetActive(false);
    return editor;
}

void ControlLayoutEditor::Open() {
    node().SetActive(true);
    layout_ = ControlLayout::Saved(ShortScreen());
    // The layout may have been saved under a different safe area, so it is brought inside the
    // present one before it is shown.
    layout_.ClampInto(Safe());
    selected_ = PlacedControl::Fire;
    if (engine::Toggle* mirror = mirrorToggle.get()) {
        // Set without notifying, or the switch's listener would run Mirror and play a click just
        // for opening the screen.
        mirror->SetIsOnWithoutNotify(layout_.mirrored);
    }
    Show();
}

void ControlLayoutEditor::Select(PlacedControl control) {
    selected_ = control;
    Show();
}

// Leaves selected_ alone, so Smaller and Bigger go on acting on the control last given to Select.
void ControlLayoutEditor::Drag(PlacedControl control, glm::vec2 centre) {
    layout_.MoveTo(control, centre, Safe());
    layout_.ClampInto(Safe());
    Show();
}

void ControlLayoutEditor::Smaller() {
    Resize(-ControlLayout::kStep);
}

void ControlLayoutEditor::Bigger() {
    Resize(ControlLayout::kStep);
}

void ControlLayoutEditor::Resize(float step) {
    PlayClick();
    layout_.Resize(selected_, layout_.place(selected_).scale + step);
    // A control that grows at the edge of the screen would reach past the safe area, so it is
    // clamped after the resize, not before.
    layout_.ClampInto(Safe());
    Show();
}

void ControlLayoutEditor::Mirror() {
    PlayClick();
    // The switch has already changed when its listener gets here, so its state is copied, not
    // flipped, which keeps the two in agreement. Only without a switch does the layout flip
    // itself.
    layout_.mirrored = mirrorToggle ? mirrorToggle->isOn() : !layout_.mirrored;
    Show();
}

void ControlLayoutEditor::Reset() {
    PlayClick();
    // Only the working copy goes back to the defaults; the saved layout stays as it was until
    // Save, so Cancel still undoes a reset.
    layout_ = ControlLayout::Default(ShortScreen());
    if (engine::Toggle* mirror = mirrorToggle.get()) {
        mirror->SetIsOnWithoutNotify(false);
    }
    Show();
}

void ControlLayoutEditor::Cancel() {
    PlayClick();
    Close();
}

void ControlLayoutEditor::Save() {
    PlayClick();
    // The same check that Show makes, so what stops a save is already on the status line. On a
    // problem the screen stays open with the edits kept, and the next Show replaces the message.
    const auto problems = layout_.Problems(Safe(), PointsPerUnit());
    if (!problems.empty()) {
        Say("Not saved: " + problems.front().what, true);
        return;
    }
    layout_.Save();
    Close();
}

void ControlLayoutEditor::Close() {
    node().SetActive(false);
    if (returnTo) {
        returnTo->SetActive(true);
    }
}

// Every stand-in at its place, the picked one ringed, the read-outs on their side, and what is wrong.
void ControlLayoutEditor::Show() {
    for (PlacedControl control : ControlLayout::kControls) {
        const auto index = static_cast<size_t>(control);
        if (engine::RectLayout* rect = stands[index].get()) {
            rect->Apply(layout_.SpecFor(control));
        }
        if (engine::Image* ring = rings[index].get()) {
            ring->node().SetActive(control == selected_);
        }
    }
    const std::vector<HudFixture>& all = HudFixtures();
    // Stops at the shorter of the two lists, so a plate without an entry is left where it is. The
    // sheet follows the screen's height and is flipped here when the layout is mirrored, so the
    // fixtures change sides with the controls.
    for (size_t i = 0; i < fixtures.size() && i < all.size(); ++i) {
        if (engine::RectLayout* rect = fixtures[i].get()) {
            const RectSpec& sheet = ShortScreen() ? all[i].shortSheet : all[i].tall;
            rect->Apply(layout_.mirrored ? sheet.MirroredLeftToRight() : sheet);
        }
    }
    const auto problems = layout_.Problems(Safe(), PointsPerUnit());
    if (problems.empty()) {
        Say(kHelp, false);
    } else {
        Say(Sentence(problems.front().what), true);
    }
}

void ControlLayoutEditor::Say(const std::string& words, bool problem) {
    if (engine::Text* text = status.get()) {
        text->SetText(words);
        text->color = problem ? UiStyle::kDanger : UiStyle::kText;
    }
}

void ControlLayoutEditor::PlayClick() {
    if (click) {
        click->PlayOneShot(click->clip);
    }
}

// The area controls are kept inside, in canvas units; without a canvas it falls back to a plain
// 1280 by 720.
engine::UiRect ControlLayoutEditor::Safe() const {
    const engine::Canvas* canvas = node().GetComponent<engine::Canvas>();
    return canvas ? canvas->SafeRect() : engine::UiRect{0, 0, 1280, 720};
}

float ControlLayoutEditor::PointsPerUnit() const {
    const engine::Canvas* canvas = node().GetComponent<engine::Canvas>();
    // Pixels per canvas unit divided by pixels per point gives points per unit: a scale of 3 on a
    // screen with 2 pixels to the point makes 1.5. Problems needs it to judge the layout in
    // points.
    return canvas ? canvas->ScaleFactor() / engine::Service<engine::UiScreen>().pixelsPerPoint() : 1.0f;
}

// Chooses the saved layout, the defaults and the fixture sheets alike, so the three agree on the
// kind of screen. A height of exactly kShortBelow counts as tall, and so does a missing canvas.
bool ControlLayoutEditor::ShortScreen() const {
    const engine::Canvas* canvas = node().GetComponent<engine::Canvas>();
    return canvas && canvas->Rect().height < engine::RectLayout::kShortBelow;
}

}  // namespace content
