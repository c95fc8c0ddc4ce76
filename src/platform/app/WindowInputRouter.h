#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Where the window's pointers and keys go, in plain values so it can be driven
// without a window. Every finger (the mouse is pointer 0) is offered to the UI
// first; one the UI does not take turns the view by dragging ("Mouse X"/"Mouse Y").
// Fingers are independent, so one can drag the view while another holds the fire
// button; two such fingers spreading or pinching also zoom, like the wheel. Keys go to the touch input layer,
// or to the text field being typed in.
class WindowInputRouter {
  public:
    // Look-axis units per screen pixel dragged, at the 720-line reference screen
    // (a drag across the same share of any screen turns the view as far).
    float lookPerPixel = 0.05f;
    // The screen's height in pixels (set on open and resize).
    float screenHeight = 720.0f;
    // Zoom-axis units ("Mouse ScrollWheel") per screen height two look fingers spread apart;
    // pinching them together zooms out as far.
    float pinchPerScreen = 2.0f;

    void PointerDown(int pointerId, glm::vec2 screen);
    void PointerMove(int pointerId, glm::vec2 screen);
    void PointerUp(int pointerId, glm::vec2 screen);
    void Wheel(float notches);
    // A key by its name on the keyboard ("A", "Left Shift", "Escape", "Return"...).
    void Key(std::string_view name, bool down);
    void Text(const char* utf8);
    // Lets go of every finger and key (the window lost focus).
    void ReleaseAll();

    // Whether the typed text goes to a field now (the window starts its text entry then).
    bool TypingWanted() const;
    int LookFingerCount() const;

  private:
    struct Pointer {
        int id;
        glm::vec2 last;
        bool ui;  // the UI took it
    };
    Pointer* Find(int id);
    void UpdateWalk();
    // How far apart the two look fingers are, or -1 unless exactly two are down.
    float LookSpread() const;

    // Cleared when: each pointer lifts, or ReleaseAll.
    std::vector<Pointer> pointers_;
    // Walk keys held. Cleared when: released, or ReleaseAll.
    bool left_ = false, right_ = false, forward_ = false, back_ = false;
};

}  // namespace engine
