#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

// A control a pointer can press: the base of Button, Toggle, Slider, TextInput
// and the touch input's on-screen controls. A press that starts on a control
// belongs to it until that pointer lifts, wherever the finger goes.
class Selectable : public Component {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, active and enabled, and no CanvasGroup above says no.
    bool IsInteractable() const;

    // The graphic tinted for the pressed and disabled looks (the one on this
    // node when left empty).
    Ref<Graphic> targetGraphic;
    Color normalColor = colors::kWhite;
    Color pressedColor = Color{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressCount_ > 0; }

    // Pointer events, from UiInput. Down and Up always pair; Click follows Up
    // when the pointer lifted over this control.
    virtual void OnPointerDown(const PointerEvent& event);
    virtual void OnPointerUp(const PointerEvent& event);
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}

    // The text a person reads on the control: its own Text, or the first active
    // Text below it. Empty when it has none. Used by `click "Label"` in scripts.
    virtual std::string VisibleLabel() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    void RefreshTint();

  private:
    bool interactable_ = true;
    // Cleared when: every pointer that pressed it lifts, or it is disabled.
    int pressCount_ = 0;
};

}  // namespace engine
