/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. A pointer
 * position becomes a fraction of the handle's travel, then a value, and ends in Set, the one place
 * that stores the value. Set clamps, compares, moves the visuals and then tells the listeners, so
 * a handler sees a slider that already matches its value. Changing a limit runs the same path and
 * then redraws once more.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/RectLayout.h"

namespace engine {

float Slider::Clamp(float value) const {
    // std::clamp would let NaN through, and since NaN equals nothing, Set would take it for a
    // change on each call.
    if (std::isnan(value)) {
        value = minValue_;
    }
    // std::clamp requires its low bound not to exceed the high one, so the limits are ordered
    // first. They may be reversed for good, or briefly while they are set one after the other.
    float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) {
        clamped = std::round(clamped);
    }
    return clamped;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    // Compared after clamping, so dragging on past an end does not fire the event again.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float min) {
    minValue_ = min;
    Set(value_, true);
    // Set returns early when the value survives the new limit, yet its place on the track has
    // moved: 5 in 0..10 sits at 0.5, but in 2..10 at 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    maxValue_ = max;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    // No extra redraw is needed: the range is unchanged, so the visuals move only if rounding
    // changes the value.
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work, as both differences change sign.
    if (maxValue_ == minValue_) {
        return 0.0f;
    }
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& event) {
    // The base class gets the press even when the slider is locked; only the value change depends
    // on the check.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        SetValueFromPointer(event);
    }
}

void Slider::OnDrag(const PointerEvent& event) {
    // Asked again for each drag event, so a slider locked in mid-drag stops following the finger.
    if (IsInteractable()) {
        SetValueFromPointer(event);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigning direction, fillRect or handleRect moves nothing by itself; enabling brings the
    // visuals into line.
    UpdateVisuals();
}

void Slider::SetValueFromPointer(const PointerEvent& event) {
    // The knob travels its slide area, which may stop short of the slider's ends so that the knob,
    // drawn round its value, stays inside what takes the finger: the value follows the knob's travel.
    const Node* handle = handleRect.get();
    // With a slide area from x 118, 300 wide, a press at 268 gives 0.5. A press outside it gives a
    // fraction below 0 or above 1, which SetNormalizedValue clamps.
    const UiRect rect = CanvasRectOf(handle && handle->parent() ? *handle->parent() : node());
    float t = 0.0f;
    switch (direction) {
        case Direction::LeftToRight:
            t = rect.width > 0.0f ? (event.position.x - rect.x) / rect.width : 0.0f;
            break;
        case Direction::RightToLeft:
            t = rect.width > 0.0f ? 1.0f - (event.position.x - rect.x) / rect.width : 0.0f;
            break;
        case Direction::TopToBottom:
            t = rect.height > 0.0f ? (event.position.y - rect.y) / rect.height : 0.0f;
            break;
        case Direction::BottomToTop:
            t = rect.height > 0.0f ? 1.0f - (event.position.y - rect.y) / rect.height : 0.0f;
            break;
    }
    SetNormalizedValue(t);
}

// The fill spans from the start edge to the value; the handle sits at the value.
void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::BottomToTop;
    // Anchors count from the left or top, so reversed directions flip the fraction: RightToLeft at
    // 0.25 puts the handle at 0.75 and the fill from 0.75 to 1.
    const float at = reversed ? 1.0f - t : t;
    if (Node* fill = fillRect.get()) {
        if (auto* layout = fill->GetComponent<RectLayout>()) {
            glm::vec2 min = layout->anchorMin();
            glm::vec2 max = layout->anchorMax();
            // Only the anchors along the slider are replaced; those across it keep what the
            // builder gave them.
            const int axis = horizontal ? 0 : 1;
            min[axis] = reversed ? at : 0.0f;
            max[axis] = reversed ? 1.0f : at;
            layout->SetAnchors(min, max);
        }
    }
    if (Node* handle = handleRect.get()) {
        if (auto* layout = handle->GetComponent<RectLayout>()) {
            glm::vec2 min = layout->anchorMin();
            glm::vec2 max = layout->anchorMax();
            const int axis = horizontal ? 0 : 1;
            // Both anchors meet at the value, so the handle's length along the track comes from
            // its offsets alone and stays constant.
            min[axis] = at;
            max[axis] = at;
            layout->SetAnchors(min, max);
        }
    }
}

}  // namespace engine
