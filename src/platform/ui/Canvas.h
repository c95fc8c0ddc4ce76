#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiTypes.h"

namespace engine {

// The real screen the UI is shown on, in pixels. The window sets it when it
// opens and on every resize; headless keeps the reference size.
class UiScreen final : public EngineService {
  public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 pixels);

  private:
    // Cleared when: the engine goes (a new app starts at the reference size).
    glm::vec2 size_{1280.0f, 720.0f};
};

// The root of a UI tree. Its children lay out on a reference canvas of
// `referenceResolution` units, scaled to the screen the way a landscape phone
// game wants: `matchWidthOrHeight` 1 keeps the height at 720 units on every screen
// (a wider phone gets more units of width), 0 keeps the width, values between
// blend the two in log space.
class Canvas final : public Component {
  public:
    static constexpr glm::vec2 kReferenceResolution{1280.0f, 720.0f};

    glm::vec2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 1.0f;
    // On: the whole reference canvas always fits, whatever the screen's shape. A screen wider
    // than the reference keeps 720 units of height and gains width; a narrower one (a 4:3 tablet
    // or browser window) keeps 1280 units of width and gains height, so nothing laid out for the
    // reference runs into its neighbour. Off: `matchWidthOrHeight` decides.
    bool expand = false;
    // Canvases draw, and take pointers, in ascending order; a higher one is on top.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's own rect in canvas units: origin 0, screen size / scale.
    UiRect Rect() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 units) const;
    UiRect CanvasToScreen(const UiRect& units) const;

    // Pure form of the scaling rules, for a given screen.
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);
    static float ExpandScaleFor(glm::vec2 screen, glm::vec2 reference);
};

}  // namespace engine
