/*
 * Turns mouse and key events into the touch game's input. A left press goes either to firing or to
 * the UI, decided once by what lies under it, and firing_ or uiPress_ remembers the choice until
 * the release. Walk keys set flags from which both axes are worked out again; other keys pass
 * through to TouchInput. FocusLost drops all of this state at once.
 */
#include "platform/input/DesktopInputMapping.h"

#include "platform/input/LookArea.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/UiInput.h"

namespace engine {
namespace {
constexpr int kMousePointer = 0;
}

// The look area is a UI control too, so a hit on it has to be told apart from a hit on a button.
bool DesktopInputMapping::OverWorld(glm::vec2 screen) const {
    const UiInput::Hit hit = Service<UiInput>().HitTest(screen);
    return !hit || dynamic_cast<LookArea*>(hit.control) != nullptr;
}

void DesktopInputMapping::MouseDown(MouseButton button, glm::vec2 screen) {
    if (button == MouseButton::Right) {
        dragLook_ = true;
        return;
    }
    if (button != MouseButton::Left) {
        return;
    }
    // Over the look area a click is a shot, not a drag: the right button or relative mode turns.
    if (OverWorld(screen)) {
        if (!firing_) {
            firing_ = true;
            TouchInput::Get().PressButton("Fire1");
        }
        return;
    }
    // Keeps whether the UI took the press; moves and the release are forwarded only if it did.
    uiPress_ = Service<UiInput>().PointerDown(kMousePointer, screen);
}

void DesktopInputMapping::MouseMove(glm::vec2 screen, glm::vec2 relative) {
    if (uiPress_) {
        Service<UiInput>().PointerMove(kMousePointer, screen);
    }
    // Separate from the UI branch, so a held UI press and a turning view can go on together.
    if (relativeLook || dragLook_) {
        TouchInput& input = TouchInput::Get();
        input.AddAxisDelta("Mouse X", relative.x * mouseLookScale);
        // The sign is flipped: at scale 0.05 a movement of (10, -4) adds 0.5 to Mouse X and 0.2 to
        // Mouse Y.
        input.AddAxisDelta("Mouse Y", -relative.y * mouseLookScale);
    }
}

void DesktopInputMapping::MouseUp(MouseButton button, glm::vec2 screen) {
    if (button == MouseButton::Right) {
        dragLook_ = false;
        return;
    }
    if (button != MouseButton::Left) {
        return;
    }
    // Goes by how the press began, not by where the pointer is now, so a shot released over a
    // button still lets go of Fire1.
    if (firing_) {
        firing_ = false;
        TouchInput::Get().ReleaseButton("Fire1");
    }
    if (uiPress_) {
        uiPress_ = false;
        Service<UiInput>().PointerUp(kMousePointer, screen);
    }
}

void DesktopInputMapping::MouseWheel(float notches) {
    TouchInput::Get().AddAxisDelta("Mouse ScrollWheel", notches * wheelScale);
}

void DesktopInputMapping::SetWalkAxes() {
    TouchInput& input = TouchInput::Get();
    // Opposite keys cancel to 0, and letting go of one gives the other its full value again.
    input.SetAxis("Horizontal", (right_ ? 1.0f : 0.0f) - (left_ ? 1.0f : 0.0f));
    input.SetAxis("Vertical", (forward_ ? 1.0f : 0.0f) - (back_ ? 1.0f : 0.0f));
}

void DesktopInputMapping::KeyDown(std::string_view name, bool repeat) {
    if (repeat) {
        return;
    }
    if (name == "W" || name == "Up") {
        forward_ = true;
    } else if (name == "S" || name == "Down") {
        back_ = true;
    } else if (name == "A" || name == "Left") {
        left_ = true;
    } else if (name == "D" || name == "Right") {
        right_ = true;
    } else {
        // Only keys that do not walk get here, so TouchInput never sees W or Up as a key. KeyUp
        // must sort names the same way, or a key would stay held.
        TouchInput& input = TouchInput::Get();
        input.KeyDown(name);
        if (name == "Space") {
            input.PressButton("Jump");
        }
        return;
    }
    SetWalkAxes();
}

void DesktopInputMapping::KeyUp(std::string_view name) {
    if (name == "W" || name == "Up") {
        forward_ = false;
    } else if (name == "S" || name == "Down") {
        back_ = false;
    } else if (name == "A" || name == "Left") {
        left_ = false;
    } else if (name == "D" || name == "Right") {
        right_ = false;
    } else {
        TouchInput& input = TouchInput::Get();
        input.KeyUp(name);
        if (name == "Space") {
            input.ReleaseButton("Jump");
        }
        return;
    }
    SetWalkAxes();
}

void DesktopInputMapping::FocusLost() {
    // With the flags cleared, a mouse release that arrives later sends neither a second button
    // release nor a PointerUp for a cancelled press.
    firing_ = dragLook_ = uiPress_ = false;
    left_ = right_ = forward_ = back_ = false;
    Service<UiInput>().CancelAll();
    TouchInput::Get().ReleaseAll();
}

}  // namespace engine
