#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Node;

// A value between minValue and maxValue, dragged along its rect. Changing the
// value by any route fires onValueChanged, but only when it really changes.
class Slider : public Selectable {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to [minValue, maxValue] (and rounded when wholeNumbers).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Both re-clamp the value, which fires onValueChanged if it moves.
    void SetMinValue(float min);
    void SetMaxValue(float max);

    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    Direction direction = Direction::LeftToRight;
    // The filled part of the track and the knob: the slider moves their anchors
    // along its direction as the value changes.
    Ref<Node> fillRect;
    Ref<Node> handleRect;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEnable() override;

  private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void SetValueFromPointer(const PointerEvent& event);
    void UpdateVisuals();

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    // Cleared when: never; the owner sets it.
    float value_ = 0.0f;
};

}  // namespace engine
