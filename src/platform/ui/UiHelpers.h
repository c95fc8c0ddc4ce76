#pragma once

#include <string>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTypes.h"

// Builders for UI made from code. Every node they make has a RectLayout; the
// returned widget's node() is the node, named `name`, so scripts reach it as
// "Canvas/<panel>/<name>".
namespace engine::ui {

// The house look, so every screen matches.
struct Theme {
    static constexpr Color kPanel = Rgb(0x10161C, 0.88f);
    static constexpr Color kPanelLight = Rgb(0x26313B, 0.92f);
    static constexpr Color kButton = Rgb(0xE8A33A);
    static constexpr Color kButtonSecondary = Rgb(0x3B4A57);
    static constexpr Color kText = Rgb(0xF2F2F2);
    static constexpr Color kTextDark = Rgb(0x161A1E);
    static constexpr Color kAccent = Rgb(0xE8A33A);
    static constexpr Color kDanger = Rgb(0xC8412E);
    static constexpr Color kTrack = Rgb(0x0B0F13, 0.8f);
    static constexpr float kCorner = 10.0f;
    static constexpr float kFont = 28.0f;
    static constexpr float kTitleFont = 44.0f;
    // Every canvas the builders make shows a unit at least this many points: 18-unit text at 12
    // points, a 72-unit control at 48.
    static constexpr float kMinPointsPerUnit = 2.0f / 3.0f;
};

struct ButtonStyle {
    Color background = Theme::kButton;
    Color labelColor = Theme::kTextDark;
    float fontSize = Theme::kFont;
    float cornerRadius = Theme::kCorner;
    std::string sprite{};  // drawn instead of a plain rect when set
    bool bold = true;
};

// A root node with a Canvas (and a RectLayout filling it).
Canvas& MakeCanvas(Scene& scene, const std::string& name = "Canvas", int sortingOrder = 0);
// Keeps the node's rect inside its canvas's safe area (see RectLayout::keepInSafeArea); a node
// without a rect of its own gets one that fills its parent.
Node& KeepInSafeArea(Node& node);
// Places the node at `rect` instead on a canvas shorter than `below` units (see
// RectLayout::SetShortSheet).
Node& OnShortScreens(Node& node, const RectSpec& rect, float below = RectLayout::kShortBelow);
// An empty UI node: a group to show and hide as a whole.
Node& MakeNode(Node& parent, const std::string& name, const RectSpec& rect = RectSpec::Fill());
// A node with a coloured rect (clear by default: a pure container that does not take pointers).
Node& MakePanel(Node& parent, const std::string& name, const RectSpec& rect, Color color = colors::kClear);
Image& MakeImage(Node& parent, const std::string& name, const RectSpec& rect, Color color = colors::kWhite,
                 const std::string& sprite = "");
// A filled image (rings, meters); fill 1 to start.
Image& MakeFilledImage(Node& parent, const std::string& name, const RectSpec& rect, FillMethod method,
                       Color color = colors::kWhite, const std::string& sprite = "");
Text& MakeLabel(Node& parent, const std::string& name, const std::string& text, const RectSpec& rect,
                float fontSize = Theme::kFont, TextAlign alignment = TextAlign::Center,
                Color color = Theme::kText);
// A button with a background Image on its node and a child "Text" label.
Button& MakeButton(Node& parent, const std::string& name, const std::string& label, const RectSpec& rect,
                   const ButtonStyle& style = {});
// A horizontal slider: "Background" track, "Fill Area/Fill", "Handle Slide Area/Handle".
Slider& MakeSlider(Node& parent, const std::string& name, const RectSpec& rect, float minValue,
                   float maxValue, float value);
// A switch: "Background" box with a "Checkmark", and a "Label" to its right (none when label is empty).
Toggle& MakeToggle(Node& parent, const std::string& name, const std::string& label, const RectSpec& rect,
                   bool isOn, ToggleGroup* group = nullptr);
// A text field: background, "Text" and "Placeholder" labels.
TextInput& MakeTextInput(Node& parent, const std::string& name, const RectSpec& rect,
                         const std::string& placeholder = "", int characterLimit = 0);

}  // namespace engine::ui
