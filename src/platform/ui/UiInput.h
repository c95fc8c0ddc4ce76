#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace engine {

class Canvas;
class Graphic;
class Selectable;
class TextInput;

// The UI's side of pointers and typing. The window feeds every finger (and the
// mouse as pointer 0) here first, in screen pixels; a pointer the UI does not
// take belongs to the touch input layer. The topmost active raycast-target
// graphic under a press decides: the nearest control on it or above it gets
// the press (if interactable), and the pointer is the UI's until it lifts.
class UiInput final : public EngineService {
  public:
    struct Hit {
        Graphic* graphic = nullptr;     // the topmost raycast target under the point
        Selectable* control = nullptr;  // the control that handles it (may be null or not interactable)
        Canvas* canvas = nullptr;
        glm::vec2 position{0.0f};  // canvas units of that canvas
        explicit operator bool() const { return graphic != nullptr; }
    };

    // Each returns true when the UI takes (or already owns) the pointer.
    bool PointerDown(int pointerId, glm::vec2 screen);
    bool PointerMove(int pointerId, glm::vec2 screen);
    bool PointerUp(int pointerId, glm::vec2 screen);
    // Lifts every pointer without clicks (the app lost focus, a scene changed).
    void CancelAll();

    bool OwnsPointer(int pointerId) const;
    Hit HitTest(glm::vec2 screen) const;

    // The field being typed into, if any; the window starts its text entry while set.
    TextInput* FocusedInput() const;
    void TextEntered(const std::string& utf8);
    void KeyBackspace();
    void KeyReturn();
    // Called by TextInput as it takes and gives up the focus.
    void Focus(TextInput* input);
    void Unfocus(TextInput* input);

    // Presses and lifts pointer `pointerId` at the centre of `control`, through
    // the same path as a finger. Returns what stopped it (inactive, not
    // interactable, covered by another graphic, off screen), or "" when it went.
    std::string Tap(Selectable& control, int pointerId = kScriptPointer);

    // Pointer ids at and above this are the automation runner's, clear of real fingers.
    static constexpr int kScriptPointer = 1000;

  private:
    struct Press {
        int pointerId;
        Ref<Selectable> control;  // empty when the press landed on a plain graphic
        Ref<Canvas> canvas;
        glm::vec2 pressPosition;
        glm::vec2 lastPosition;
    };
    Press* FindPress(int pointerId);
    const Press* FindPress(int pointerId) const;

    // Cleared when: each pointer lifts, or CancelAll.
    std::vector<Press> presses_;
    // Cleared when: the edit ends, or the field goes away.
    Ref<TextInput> focused_;
};

}  // namespace engine
