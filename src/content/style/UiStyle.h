#pragma once

#include "platform/ui/UiHelpers.h"

// The one look of every screen, on the 720-unit-high landscape canvas. A phone
// held sideways shows those 720 units over roughly seven centimetres, so one unit
// is about a tenth of a millimetre: the type and touch sizes below are picked for that.
namespace content {

struct UiStyle {
    // Type scale: each step about 1.25 times the one below.
    static constexpr float kCaption = 18.0f;  // the smallest text anything may use
    static constexpr float kBody = 24.0f;
    static constexpr float kLabel = 28.0f;  // buttons
    static constexpr float kHeading = 34.0f;
    static constexpr float kTitle = 44.0f;
    static constexpr float kDisplay = 56.0f;  // one big number or word per screen

    // Spacing: multiples of one step.
    static constexpr float kSpace = 8.0f;
    static constexpr float kGap = 2.0f * kSpace;
    static constexpr float kMargin = 4.0f * kSpace;

    // A fingertip covers about 9 mm: the comfortable target is 88 units, and nothing
    // a finger presses may be smaller than 72 on its short side.
    static constexpr float kTouchTarget = 88.0f;
    static constexpr float kMinTouch = 72.0f;

    // On any screen, however small and sharp: no text under 12 points (CSS pixels), no control
    // under 44 in either direction. The canvases' smallest unit keeps the sizes above to these.
    static constexpr float kMinTextPoints = 12.0f;
    static constexpr float kMinTouchPoints = 44.0f;

    static constexpr engine::Color kText = engine::ui::Theme::kText;
    static constexpr engine::Color kAccent = engine::ui::Theme::kAccent;
    static constexpr engine::Color kPanel = engine::ui::Theme::kPanel;
    static constexpr engine::Color kDanger = engine::ui::Theme::kDanger;
};

static_assert(UiStyle::kCaption * engine::ui::Theme::kMinPointsPerUnit >= UiStyle::kMinTextPoints);
static_assert(UiStyle::kMinTouch * engine::ui::Theme::kMinPointsPerUnit >= UiStyle::kMinTouchPoints);

}  // namespace content
