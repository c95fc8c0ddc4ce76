#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"

namespace engine {

// How a desktop's mouse and keyboard play the touch game: the mouse is finger 0 on the UI; outside
// the UI (or over the look area) the left button fires; dragging with the right button, or moving
// the mouse in relative mode, turns the view; the wheel zooms; WASD and the arrows walk; the
// game's keys act as themselves and Space also jumps. The window hands its events here.
class DesktopInputMapping final : public EngineService {
  public:
    enum class MouseButton { Left, Right, Middle };

    static DesktopInputMapping& Get() { return Service<DesktopInputMapping>(); }

    // Look units per pixel of mouse movement.
    float mouseLookScale = 0.05f;
    // Zoom-axis units per wheel notch.
    float wheelScale = 0.1f;
    // The mouse is captured and every movement turns the view (no cursor).
    bool relativeLook = false;

    void MouseDown(MouseButton button, glm::vec2 screen);
    void MouseMove(glm::vec2 screen, glm::vec2 relative);
    void MouseUp(MouseButton button, glm::vec2 screen);
    void MouseWheel(float notches);
    // Key names as the window names them ("W", "Left Shift", "Escape", "Up"); repeats are ignored.
    void KeyDown(std::string_view name, bool repeat = false);
    void KeyUp(std::string_view name);
    // The window lost focus: everything held is let go.
    void FocusLost();

    bool firing() const { return firing_; }

  private:
    bool OverWorld(glm::vec2 screen) const;
    void SetWalkAxes();

    // Cleared when: the matching button or key goes up, or the focus is lost.
    bool firing_ = false;
    bool dragLook_ = false;
    bool uiPress_ = false;
    bool left_ = false, right_ = false, forward_ = false, back_ = false;
};

}  // namespace engine
