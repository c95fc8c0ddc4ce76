/*
 * Converts between screen pixels and canvas units, using the screen size, point size and insets
 * kept by the UiScreen service. The setters filter bad readings before storing them. Canvas caches
 * nothing: each query works out the scale afresh, so a resize or a changed field shows at the next
 * call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiScreen::SetSize(glm::vec2 pixels) {
    // A minimised window reports 0x0; keep the last real size so layouts stay finite.
    if (pixels.x >= 1.0f && pixels.y >= 1.0f) {
        size_ = pixels;
    }
}

void UiScreen::SetPixelsPerPoint(float pixels) {
    // Nothing real is under half or over eight pixels a point; a bad reading keeps the plain rule.
    pixelsPerPoint_ = std::isfinite(pixels) ? std::clamp(pixels, 0.5f, 8.0f) : 1.0f;
}

// Checked against the current size, so set the size first when both change. Negative or non-finite
// sides count as 0.
void UiScreen::SetSafeInsets(const ScreenInsets& pixels) {
    auto side = [](float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; };
    ScreenInsets safe{side(pixels.left), side(pixels.top), side(pixels.right), side(pixels.bottom)};
    // Insets that would leave no screen at all are a bad reading: keep half of each direction.
    if (safe.left + safe.right > size_.x * 0.5f) {
        safe.left = safe.right = 0.0f;
    }
    if (safe.top + safe.bottom > size_.y * 0.5f) {
        safe.top = safe.bottom = 0.0f;
    }
    safeInsets_ = safe;
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms treats doubling and halving evenly. A 2560x720 screen against 1280x720
    // has ratios 2 and 1, and a match of 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ExpandScaleFor(glm::vec2 screen, glm::vec2 reference) {
    // The smaller ratio makes both directions fit: 1024x768 against 1280x720 gives 0.8, a canvas
    // of 1280x960 units.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
    const UiScreen& screen = Engine::Get().Service<UiScreen>();
    const float shaped = expand ? ExpandScaleFor(screen.size(), referenceResolution)
                                : ScaleFor(screen.size(), referenceResolution, matchWidthOrHeight);
    // With 3 pixels a point and a minimum of 0.5, a shaped scale of 1 is raised to 1.5.
    return std::max(shaped, screen.pixelsPerPoint() * minPointsPerUnit);
}

UiRect Canvas::Rect() const {
    const glm::vec2 screen = Engine::Get().Service<UiScreen>().size();
    const float scale = ScaleFactor();
    return UiRect{0.0f, 0.0f, screen.x / scale, screen.y / scale};
}

UiRect Canvas::SafeRect() const {
    const ScreenInsets& insets = Engine::Get().Service<UiScreen>().safeInsets();
    const UiRect whole = Rect();
    const float scale = ScaleFactor();
    const float left = insets.left / scale, top = insets.top / scale;
    return UiRect{whole.x + left, whole.y + top, whole.width - left - insets.right / scale,
                  whole.height - top - insets.bottom / scale};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
    return pixels / ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 units) const {
    return units * ScaleFactor();
}

UiRect Canvas::CanvasToScreen(const UiRect& units) const {
    const float s = ScaleFactor();
    return UiRect{units.x * s, units.y * s, units.width * s, units.height * s};
}

Canvas* RootCanvasOf(const Node& node) {
    Canvas* found = nullptr;
    for (const Node* at = &node; at; at = at->parent()) {
        if (Canvas* canvas = at->GetComponent<Canvas>()) {
            // Keeps climbing after a hit, so a nested canvas yields to the outermost one. Null
            // when there is none.
            found = canvas;
        }
    }
    return found;
}

}  // namespace engine
