#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiTypes.h"

namespace engine {

// The edges of the screen a notch or a rounded corner takes, in pixels.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

// The real screen the UI is shown on, in pixels. The window sets it when it
// opens and on every resize; headless keeps the reference size.
class UiScreen final : public EngineService {
  public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 pixels);
    // How many pixels make one point: a point is the page's CSS pixel, a 96th of an inch as
    // a desktop counts it. 1 where the window cannot tell.
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    void SetPixelsPerPoint(float pixels);
    // The safe area: what is left of the screen inside these insets shows every control.
    const ScreenInsets& safeInsets() const { return safeInsets_; }
    void SetSafeInsets(const ScreenInsets& pixels);

  private:
    // Cleared when: the engine goes (a new app starts at the reference size).
    glm::vec2 size_{1280.0f, 720.0f};
    // Cleared when: the engine goes, like the size.
    float pixelsPerPoint_ = 1.0f;
    // Cleared when: the engine goes, like the size.
    ScreenInsets safeInsets_{};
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
    // The smallest a canvas unit may show, in points: on a small screen of many pixels (a phone)
    // the reference rule alone would shrink the whole UI below what a finger and an eye need, so
    // the scale never falls under this many points a unit and the canvas holds fewer units instead.
    // 0 leaves the reference rule alone.
    float minPointsPerUnit = 0.0f;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's own rect in canvas units: origin 0, screen size / scale.
    UiRect Rect() const;
    // The part of `Rect()` inside the screen's safe insets, in canvas units.
    UiRect SafeRect() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 units) const;
    UiRect CanvasToScreen(const UiRect& units) const;

    // Pure form of the scaling rules, for a given screen.
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);
    static float ExpandScaleFor(glm::vec2 screen, glm::vec2 reference);
};

// The outermost canvas above `node` (itself included): the one its screen units come from.
Canvas* RootCanvasOf(const Node& node);

}  // namespace engine
