/*
 * Turns anchors and offsets into rects whose y grows downwards. The builders and setters only
 * write the plain values of a RectSpec; sizes appear when a parent rect is supplied. CanvasRectOf
 * finds that parent by recursing up to the nearest Canvas, then applies each layout on the way
 * back down. No result is cached, so a change to an ancestor shows in the next call.
 */
#include "platform/ui/RectLayout.h"

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"

namespace engine {

RectSpec RectSpec::Fill(float margin) {
    return Inset(margin, margin, margin, margin);
}

RectSpec RectSpec::Inset(float left, float top, float right, float bottom) {
    // Right and bottom are negated because offsetMax is added to the parent's far corner: an inset
    // of 10 has to move that corner by -10.
    return RectSpec{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {left, top}, {-right, -bottom}};
}

RectSpec RectSpec::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // The anchor is also the pivot, so it decides how the size splits around the position:
    // At({1,0}, {-20,20}, {100,50}) gives min (-120,20) and max (-20,70).
    const glm::vec2 min = position - size * anchor;
    return RectSpec{anchor, anchor, anchor, min, min + size};
}

RectSpec RectSpec::Center(glm::vec2 size, glm::vec2 position) {
    return At({0.5f, 0.5f}, position, size);
}

RectSpec RectSpec::Stretch(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                           glm::vec2 offsetMax) {
    return RectSpec{anchorMin, anchorMax, {0.5f, 0.5f}, offsetMin, offsetMax};
}

void RectLayout::SetAnchors(glm::vec2 min, glm::vec2 max) {
    spec_.anchorMin = min;
    spec_.anchorMax = max;
}

void RectLayout::SetPivot(glm::vec2 pivot) {
    spec_.pivot = pivot;
}

void RectLayout::SetOffsets(glm::vec2 min, glm::vec2 max) {
    spec_.offsetMin = min;
    spec_.offsetMax = max;
}

// The pivot's point relative to the anchors' reference point (the anchors'
// own pivot-weighted point), so it does not depend on the parent's size.
glm::vec2 RectLayout::anchoredPosition() const {
    return spec_.offsetMin + (spec_.offsetMax - spec_.offsetMin) * spec_.pivot;
}

void RectLayout::SetAnchoredPosition(glm::vec2 position) {
    const glm::vec2 move = position - anchoredPosition();
    spec_.offsetMin += move;
    spec_.offsetMax += move;
}

void RectLayout::SetSizeDelta(glm::vec2 size) {
    // The pivot point must be read before the offsets change, since it is derived from them.
    // Offsets -50..50 with pivot 0.5 and size 60 become -30..30.
    const glm::vec2 pivotAt = anchoredPosition();
    spec_.offsetMin = pivotAt - size * spec_.pivot;
    spec_.offsetMax = spec_.offsetMin + size;
}

UiRect RectLayout::ResolveIn(const UiRect& parent) const {
    const glm::vec2 min = parent.min() + parent.size() * spec_.anchorMin + spec_.offsetMin;
    const glm::vec2 max = parent.min() + parent.size() * spec_.anchorMax + spec_.offsetMax;
    return UiRect{min.x, min.y, max.x - min.x, max.y - min.y};
}

UiRect RectLayout::CanvasRect() const {
    return CanvasRectOf(node());
}

UiRect CanvasRectOf(const Node& node) {
    // A Canvas ends the walk even when it has parents, and a RectLayout on the same node is not
    // consulted.
    if (const Canvas* canvas = node.GetComponent<Canvas>()) {
        return canvas->Rect();
    }
    const UiRect parent = node.parent()
                              ? CanvasRectOf(*node.parent())
                              : UiRect{0, 0, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y};
    const RectLayout* layout = node.GetComponent<RectLayout>();
    return layout ? layout->ResolveIn(parent) : parent;
}

}  // namespace engine
