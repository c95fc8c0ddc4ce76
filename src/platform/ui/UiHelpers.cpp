/*
 * Builds canvases, panels, labels and controls as small node trees. A maker creates a child node
 * with its RectLayout, adds the graphics, then adds the control and points it at them before
 * giving it its starting state. In the composite controls one graphic on the control's own node
 * takes the pointer, and the decoration above it lets presses through. KeepInSafeArea and
 * OnShortScreens instead adjust a node that exists already and hand it back, so calls can be
 * nested.
 */
#include "platform/ui/UiHelpers.h"

namespace engine::ui {

namespace {
Node& MakeRectNode(Node& parent, const std::string& name, const RectSpec& rect) {
    Node& node = parent.CreateChild(name);
    node.AddComponent<RectLayout>(rect);
    return node;
}
}  // namespace

Canvas& MakeCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    Node& node = scene.CreateNode(name);
    // CanvasRectOf asks the Canvas first, so this layout does not decide the size of the root.
    node.AddComponent<RectLayout>(RectSpec::Fill());
    Canvas& canvas = node.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.minPointsPerUnit = Theme::kMinPointsPerUnit;
    return canvas;
}

Node& KeepInSafeArea(Node& node) {
    RectLayout* layout = node.GetComponent<RectLayout>();
    if (!layout) {
        // A node without a layout fills its parent, so adding a Fill sheet leaves it in place and
        // just gives the flag somewhere to live.
        layout = &node.AddComponent<RectLayout>(RectSpec::Fill());
    }
    layout->keepInSafeArea = true;
    return node;
}

Node& OnShortScreens(Node& node, const RectSpec& rect, float below) {
    RectLayout* layout = node.GetComponent<RectLayout>();
    if (!layout) {
        // The ordinary sheet remains Fill, so above the limit the node still covers its parent as
        // before.
        layout = &node.AddComponent<RectLayout>(RectSpec::Fill());
    }
    layout->SetShortSheet(rect, below);
    return node;
}

Node& MakeNode(Node& parent, const std::string& name, const RectSpec& rect) {
    return MakeRectNode(parent, name, rect);
}

Node& MakePanel(Node& parent, const std::string& name, const RectSpec& rect, Color color) {
    Node& node = MakeRectNode(parent, name, rect);
    Image& image = node.AddComponent<Image>();
    image.color = color;
    // Decided once from the colour passed in. Code that later makes a clear panel visible must
    // also set its corner radius and raycastTarget.
    image.cornerRadius = color.a > 0.0f ? Theme::kCorner : 0.0f;
    // A see-through container must not swallow taps meant for the 3D view below it.
    image.raycastTarget = color.a > 0.0f;
    return node;
}

// The image keeps raycastTarget on, its default, so callers that want mere decoration turn it off
// themselves.
Image& MakeImage(Node& parent, const std::string& name, const RectSpec& rect, Color color,
                 const std::string& sprite) {
    Node& node = MakeRectNode(parent, name, rect);
    Image& image = node.AddComponent<Image>();
    image.color = color;
    image.SetSprite(sprite);
    return image;
}

Image& MakeFilledImage(Node& parent, const std::string& name, const RectSpec& rect, FillMethod method,
                       Color color, const std::string& sprite) {
    Image& image = MakeImage(parent, name, rect, color, sprite);
    image.type = Image::Type::Filled;
    image.fillMethod = method;
    // The origin's meaning depends on the method: 2 is the top for Radial360, while 0 is the left
    // for Horizontal and the bottom for Vertical. The fill amount is left at 1, so a new meter
    // starts full.
    image.fillOrigin = method == FillMethod::Radial360 ? 2 : 0;
    // A meter laid over a control must not take the control's presses.
    image.raycastTarget = false;
    return image;
}

Text& MakeLabel(Node& parent, const std::string& name, const std::string& text, const RectSpec& rect,
                float fontSize, TextAlign alignment, Color color) {
    Node& node = MakeRectNode(parent, name, rect);
    // Text's constructor turns raycastTarget off, so a label laid over a control does not take its
    // presses.
    Text& label = node.AddComponent<Text>(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

Button& MakeButton(Node& parent, const std::string& name, const std::string& label, const RectSpec& rect,
                   const ButtonStyle& style) {
    Node& node = MakeRectNode(parent, name, rect);
    Image& background = node.AddComponent<Image>();
    background.color = style.background;
    background.cornerRadius = style.cornerRadius;
    background.SetSprite(style.sprite);
    Button& button = node.AddComponent<Button>();
    // The background takes the pointer on the button's own node and also carries the pressed and
    // disabled tints.
    button.targetGraphic = background;
    // An empty label creates no Text node, which suits a button that shows just a sprite.
    if (!label.empty()) {
        // The margin leaves 88 by 38 units for the text on a 100 by 50 button; bestFit shrinks
        // longer labels towards that space.
        Text& text = MakeLabel(node, "Text", label, RectSpec::Fill(6.0f), style.fontSize, TextAlign::Center,
                               style.labelColor);
        text.bold = style.bold;
        text.bestFit = true;
    }
    return button;
}

Slider& MakeSlider(Node& parent, const std::string& name, const RectSpec& rect, float minValue,
                   float maxValue, float value) {
    Node& node = MakeRectNode(parent, name, rect);
    // The whole rect takes the finger, not just the thin track: easier on a phone.
    Image& hitArea = node.AddComponent<Image>();
    // Clear, yet still a raycast target by default, unlike a clear panel from MakePanel. The
    // track, fill and knob turn theirs off, so this image is what catches the press.
    hitArea.color = colors::kClear;
    // On a slider 40 units high the band from 0.35 to 0.65 runs from 14 to 26, so the track is 12
    // thick and a corner radius of 6 rounds its ends fully.
    Image& track =
        MakeImage(node, "Background", RectSpec::Stretch({0.0f, 0.35f}, {1.0f, 0.65f}), Theme::kTrack);
    track.cornerRadius = 6.0f;
    track.raycastTarget = false;
    // The fill's anchors are fractions of this area, which spans the whole slider, while the knob
    // travels a shorter one. On a slider 336 wide at 0.25 the fill ends at 84 and the knob is
    // centred on 18 + 75 = 93, covering 75 to 111, so the fill's end stays beneath it.
    Node& fillArea = MakeRectNode(node, "Fill Area", RectSpec::Stretch({0.0f, 0.35f}, {1.0f, 0.65f}));
    Image& fill = MakeImage(fillArea, "Fill", RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 1.0f}), Theme::kAccent);
    fill.cornerRadius = 6.0f;
    fill.raycastTarget = false;
    const float knob = 36.0f;
    // The knob is centred on the value: its travel stops half a knob short of each end, so all of
    // it stays where the finger is taken.
    Node& handleArea =
        MakeRectNode(node, "Handle Slide Area", RectSpec::Inset(knob * 0.5f, 0.0f, knob * 0.5f, 0.0f));
    // Both x anchors start at 0 and the offsets reach 18 to either side, making a knob 36 wide
    // centred on its anchor. The slider later moves the two anchors together and leaves the
    // offsets alone.
    Image& handle =
        MakeImage(handleArea, "Handle",
                  RectSpec::Stretch({0.0f, 0.0f}, {0.0f, 1.0f}, {-knob * 0.5f, 0.0f}, {knob * 0.5f, 0.0f}),
                  Theme::kText);
    handle.cornerRadius = knob * 0.5f;
    handle.raycastTarget = false;

    Slider& slider = node.AddComponent<Slider>();
    // The tint goes to the knob; left empty, it would fall on the clear hit area, where it could
    // not be seen.
    slider.targetGraphic = handle;
    // Set before the range and value, because those calls move the fill and knob through these
    // references.
    slider.fillRect = fill.node();
    slider.handleRect = handle.node();
    // A new slider holds 0 in 0..1, so the range can be reversed between these two calls. For
    // 5..10 the first gives limits 5 and 1 and moves the value to 1, the second moves it to 5. No
    // listener can be attached yet to hear these steps.
    slider.SetMinValue(minValue);
    slider.SetMaxValue(maxValue);
    // If this equals the value already held, nothing is redrawn here, but SetMaxValue has just
    // placed the visuals.
    slider.SetValueWithoutNotify(value);
    return slider;
}

Toggle& MakeToggle(Node& parent, const std::string& name, const std::string& label, const RectSpec& rect,
                   bool isOn, ToggleGroup* group) {
    Node& node = MakeRectNode(parent, name, rect);
    Image& hitArea = node.AddComponent<Image>();
    hitArea.color = colors::kClear;
    // A square box as tall as the toggle (48 units when the toggle stretches).
    const bool fixedHeight = rect.anchorMin.y == rect.anchorMax.y;
    // Offsets give the height only when both y anchors meet. For a stretched rect they are insets,
    // so Fill(4) would yield -4 - 4 = -8 as a side.
    const float side = fixedHeight ? rect.offsetMax.y - rect.offsetMin.y : 48.0f;
    Image& box = MakeImage(node, "Background", RectSpec::At({0.0f, 0.5f}, {0.0f, 0.0f}, {side, side}),
                           Theme::kPanelLight);
    box.cornerRadius = 8.0f;
    box.raycastTarget = false;
    // Inset by 8 on each side, the mark is 32 units square in a box of 48.
    Image& check = MakeImage(box.node(), "Checkmark", RectSpec::Fill(8.0f), Theme::kAccent);
    check.cornerRadius = 4.0f;
    check.raycastTarget = false;
    if (!label.empty()) {
        // Leaves a gap of 14 units after the box: with a side of 48 the label starts at 62.
        const float indent = side + 14.0f;
        Text& text = MakeLabel(node, "Label", label, RectSpec::Inset(indent, 0.0f, 0.0f, 0.0f), Theme::kFont,
                               TextAlign::Left);
        // A switch's name is one line; in a tight row it shrinks rather than break inside a word.
        text.wrap = false;
        text.bestFit = true;
    }
    Toggle& toggle = node.AddComponent<Toggle>();
    toggle.targetGraphic = box;
    toggle.graphic = check.node();
    toggle.SetIsOnWithoutNotify(isOn);
    // Sets the mark for both states, so a toggle built off does not depend on the call above
    // treating off as a change.
    check.node().SetActive(isOn);
    if (group) {
        // Joined after the state is set, because joining while on turns the group's other toggles
        // off. Of several built on in one group, the last keeps its state.
        toggle.SetGroup(group);
    }
    return toggle;
}

TextInput& MakeTextInput(Node& parent, const std::string& name, const RectSpec& rect,
                         const std::string& placeholder, int characterLimit) {
    Node& node = MakeRectNode(parent, name, rect);
    // Keeps its default raycastTarget, so a tap anywhere on the field reaches the input, while
    // both labels let it through.
    Image& background = node.AddComponent<Image>();
    background.color = Theme::kPanelLight;
    background.cornerRadius = Theme::kCorner;
    // Hint and typed text share the same insets and alignment, so the text appears where the hint
    // stood.
    Text& hint = MakeLabel(node, "Placeholder", placeholder, RectSpec::Inset(14.0f, 4.0f, 14.0f, 4.0f),
                           Theme::kFont, TextAlign::Left, Rgb(0xF2F2F2, 0.45f));
    Text& text =
        MakeLabel(node, "Text", "", RectSpec::Inset(14.0f, 4.0f, 14.0f, 4.0f), Theme::kFont, TextAlign::Left);
    // The field holds one line, so spaces in the typed text must not break it.
    text.wrap = false;
    TextInput& input = node.AddComponent<TextInput>();
    input.targetGraphic = background;
    input.textComponent = text;
    input.placeholder = hint;
    // A limit of 0 leaves the length open.
    input.SetCharacterLimit(characterLimit);
    return input;
}

}  // namespace engine::ui
