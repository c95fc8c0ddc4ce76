#pragma once

#include <functional>
#include <string>

#include "platform/ui/Selectable.h"

namespace engine {

// An on-screen button held by a finger: holds a TouchInput button or key while pressed, and/or
// calls its own handlers on press and release (the breath button: hold breath, breathe again).
class TouchButton : public Selectable {
  public:
    std::string button;  // a TouchInput button name ("Fire1"), or empty
    std::string key;     // a TouchInput key name ("R"), or empty
    std::function<void()> onPress;
    std::function<void()> onRelease;

    bool held() const { return fingers_ > 0; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

  private:
    void Press();
    void Release();

    // Cleared when: the last finger lifts, or the button is hidden under it.
    int fingers_ = 0;
};

}  // namespace engine
