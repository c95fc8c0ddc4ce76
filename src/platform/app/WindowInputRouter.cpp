/*
 * Splits window input between the UI and the game's touch input layer. A pointer's owner is
 * settled when it goes down and kept in `pointers_`, so its later moves and its lift follow the
 * same route. Moves of pointers the UI left alone become look and zoom axis deltas, measured from
 * the last stored position. Keys depend on whether a text field has focus at that moment, and held
 * walk keys are kept as flags from which both walk axes are recomputed.
 */
#include "platform/app/WindowInputRouter.h"

#include <algorithm>

#include "platform/input/TouchInput.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiInput.h"

namespace engine {

namespace {

// Keyboard shortcuts for the on-screen buttons.
struct ButtonKey {
    std::string_view key;
    std::string_view button;
};
// These presses are sent in addition to the plain key event, not in place of it.
constexpr ButtonKey kButtonKeys[] = {{"F", "Fire1"}, {"Space", "Jump"}};

}  // namespace

WindowInputRouter::Pointer* WindowInputRouter::Find(int id) {
    for (Pointer& p : pointers_) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

void WindowInputRouter::PointerDown(int pointerId, glm::vec2 screen) {
    // A second down for the same id lifts the old pointer first, so an id has at most one entry
    // and the UI gets an up for a press it took.
    if (Find(pointerId)) {
        PointerUp(pointerId, screen);
    }
    const bool ui = Service<UiInput>().PointerDown(pointerId, screen);
    pointers_.push_back(Pointer{pointerId, screen, ui});
}

void WindowInputRouter::PointerMove(int pointerId, glm::vec2 screen) {
    Pointer* pointer = Find(pointerId);
    if (!pointer) {
        return;  // the mouse moving with no button down
    }
    const glm::vec2 delta = screen - pointer->last;
    // Must be read before `last` is overwritten, or the spread before and after the move would be
    // equal and pinching would do nothing.
    const float spreadBefore = LookSpread();
    pointer->last = screen;
    if (pointer->ui) {
        Service<UiInput>().PointerMove(pointerId, screen);
        return;
    }
    // The floor of 1 avoids dividing by zero. With the default 0.05, a 100 pixel drag on a
    // 1440-line screen gives 100 * 0.05 * 720 / 1440 = 2.5 units, the same as 50 pixels at 720
    // lines.
    const float height = std::max(screenHeight, 1.0f);
    const float scale = lookPerPixel * 720.0f / height;
    TouchInput& input = TouchInput::Get();
    input.AddAxisDelta("Mouse X", delta.x * scale);
    input.AddAxisDelta("Mouse Y", -delta.y * scale);  // dragging up looks up
    // A move does not change the number of look fingers, so the second reading is valid whenever
    // the first was. Spreading from 200 to 560 pixels on a 720-line screen gives 360 / 720 * 2 = 1
    // unit.
    if (spreadBefore >= 0.0f) {
        input.AddAxisDelta("Mouse ScrollWheel", (LookSpread() - spreadBefore) / height * pinchPerScreen);
    }
}

// Distances are never negative, so -1 cannot be mistaken for two fingers at the same spot, which
// give 0.
float WindowInputRouter::LookSpread() const {
    const Pointer* first = nullptr;
    const Pointer* second = nullptr;
    for (const Pointer& p : pointers_) {
        if (p.ui) {
            continue;
        }
        if (second) {
            return -1.0f;
        }
        (first ? second : first) = &p;
    }
    return second ? glm::distance(first->last, second->last) : -1.0f;
}

void WindowInputRouter::PointerUp(int pointerId, glm::vec2 screen) {
    Pointer* pointer = Find(pointerId);
    if (!pointer) {
        return;
    }
    if (pointer->ui) {
        Service<UiInput>().PointerUp(pointerId, screen);
    }
    // Erases by id, so it does not rely on `pointer` still being valid after the UI call.
    std::erase_if(pointers_, [pointerId](const Pointer& p) { return p.id == pointerId; });
}

void WindowInputRouter::Wheel(float notches) {
    // One notch zooms as far as a spread of a twentieth of the screen height at the default
    // pinchPerScreen.
    TouchInput::Get().AddAxisDelta("Mouse ScrollWheel", notches * 0.1f);
}

bool WindowInputRouter::TypingWanted() const {
    return Service<UiInput>().FocusedInput() != nullptr;
}

int WindowInputRouter::LookFingerCount() const {
    return int(std::count_if(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return !p.ui; }));
}

void WindowInputRouter::Text(const char* utf8) {
    if (TypingWanted()) {
        Service<UiInput>().TextEntered(utf8);
    }
}

void WindowInputRouter::Key(std::string_view name, bool down) {
    UiInput& ui = Service<UiInput>();
    if (ui.FocusedInput()) {
        // Typing: the field takes the editing keys, and no key reaches the game.
        if (down && name == "Backspace") {
            ui.KeyBackspace();
        } else if (down && (name == "Return" || name == "Keypad Enter")) {
            ui.KeyReturn();
        }
        return;
    }
    TouchInput& input = TouchInput::Get();
    // Only walk keys touch the walk axes, so an on-screen stick is not reset by other keys.
    bool* walk = name == "A" || name == "Left"    ? &left_
                 : name == "D" || name == "Right" ? &right_
                 : name == "W" || name == "Up"    ? &forward_
                 : name == "S" || name == "Down"  ? &back_
                                                  : nullptr;
    // There is no return here: a walk key still goes through the shortcut and key checks below.
    if (walk) {
        *walk = down;
        UpdateWalk();
    }
    for (const ButtonKey& shortcut : kButtonKeys) {
        if (shortcut.key == name) {
            down ? input.PressButton(shortcut.button) : input.ReleaseButton(shortcut.button);
        }
    }
    if (TouchInput::IsKey(name)) {
        down ? input.KeyDown(name) : input.KeyUp(name);
    }
}

void WindowInputRouter::UpdateWalk() {
    TouchInput& input = TouchInput::Get();
    // Opposite keys cancel: left and right held together give 0, right alone gives 1.
    input.SetAxis("Horizontal", float(right_) - float(left_));
    input.SetAxis("Vertical", float(forward_) - float(back_));
}

void WindowInputRouter::ReleaseAll() {
    // Forgetting the pointers means a late move or lift for one of them finds no entry and is
    // ignored.
    pointers_.clear();
    left_ = right_ = forward_ = back_ = false;
    Service<UiInput>().CancelAll();
    TouchInput::Get().ReleaseAll();
}

}  // namespace engine
