/*
 * Converts between screen pixels and canvas units through one scale factor, recomputed from the
 * current UiScreen size on every call, so a resize needs no notification here.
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

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms averages the two ratios geometrically: a screen twice as wide and half
    // as tall as the reference gives logs 1 and -1, and a match of 0.5 yields exp2(0) = 1.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ExpandScaleFor(glm::vec2 screen, glm::vec2 reference) {
    // The smaller ratio is the largest scale at which both reference sides fit: 1024x768 against
    // 1280x720 gives min(0.8, 1.067) = 0.8, hence a canvas of 1280x960 units.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::ScaleFactor() const {
    const glm::vec2 screen = Engine::Get().Service<UiScreen>().size();
    return expand ? ExpandScaleFor(screen, referenceResolution)
                  : ScaleFor(screen, referenceResolution, matchWidthOrHeight);
}

UiRect Canvas::Rect() const {
    const glm::vec2 screen = Engine::Get().Service<UiScreen>().size();
    const float scale = ScaleFactor();
    return UiRect{0.0f, 0.0f, screen.x / scale, screen.y / scale};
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

}  // namespace engine
