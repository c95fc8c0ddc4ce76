/*
 * Turns anchors and offsets into rects measured in canvas units, with y growing downwards. A query
 * climbs from a node to the nearest Canvas, then places one rect inside the next on the way back
 * down. Nothing is cached, so an edited sheet shows in the next query, and a query costs a walk up
 * the tree. The short sheet and the safe area need a canvas to measure against; without one the
 * ordinary sheet is used.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"

namespace engine {

RectSpec RectSpec::Fill(float margin) {
    return Inset(margin, margin, margin, margin);
}

RectSpec RectSpec::Inset(float left, float top, float right, float bottom) {
    // Right and bottom are negated because offsetMax is added to the parent's far corner: an inset
    // of 6 in a parent 100 wide runs from 6 to 94.
    return RectSpec{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {left, top}, {-right, -bottom}};
}

RectSpec RectSpec::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    // Anchor and pivot are the same fraction, so that share of the size lies before the point.
    // At({1,0}, {-20,20}, {100,50}) gives offsets (-120,20) to (-20,70), which in a parent 800
    // wide is x 680 to 780.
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

RectSpec RectSpec::MirroredLeftToRight() const {
    RectSpec mirrored = *this;
    // Min and max trade places as well as sign, so the values are read from this spec and not from
    // the copy being overwritten. Anchored at 0 with offsets 10 to 110 becomes anchored at 1 with
    // offsets -110 to -10.
    mirrored.anchorMin.x = 1.0f - anchorMax.x;
    mirrored.anchorMax.x = 1.0f - anchorMin.x;
    mirrored.pivot.x = 1.0f - pivot.x;
    mirrored.offsetMin.x = -offsetMax.x;
    mirrored.offsetMax.x = -offsetMin.x;
    return mirrored;
}

// Mirrors the sheets held now; a short sheet set afterwards is stored as given.
void RectLayout::MirrorLeftToRight() {
    spec_ = spec_.MirroredLeftToRight();
    shortSheet_ = shortSheet_.MirroredLeftToRight();
}

// The offsets stay as they are, so the rect moves or stretches with its anchors.
void RectLayout::SetAnchors(glm::vec2 min, glm::vec2 max) {
    spec_.anchorMin = min;
    spec_.anchorMax = max;
}

// The resolved rect does not change, but anchoredPosition() now reports another point of it, and
// later resizes hold that point still.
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
    // Read before the offsets change, since it is computed from them. Offsets 0 to 100 with pivot
    // 0.5 hold the point 50, so a size of 40 gives 30 to 70.
    const glm::vec2 pivotAt = anchoredPosition();
    spec_.offsetMin = pivotAt - size * spec_.pivot;
    spec_.offsetMax = spec_.offsetMin + size;
}

void RectLayout::SetShortSheet(const RectSpec& sheet, float below) {
    shortSheet_ = sheet;
    hasShortSheet_ = true;
    shortBelow_ = below;
}

const RectSpec& RectLayout::SheetFor(float canvasHeight) const {
    // A canvas exactly as high as the limit still gets the ordinary sheet.
    return hasShortSheet_ && canvasHeight < shortBelow_ ? shortSheet_ : spec_;
}

namespace {
// Rects that don't overlap give a width or height of 0, not a negative one.
UiRect Intersection(const UiRect& a, const UiRect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return UiRect{x, y, std::max(0.0f, std::min(a.x + a.width, b.x + b.width) - x),
                  std::max(0.0f, std::min(a.y + a.height, b.y + b.height) - y)};
}

UiRect Place(const RectSpec& sheet, const UiRect& parent) {
    // For a parent at x 100, 400 wide, anchors 0.25 and 0.75 with offsets 10 and -10 give 210 to
    // 390, a width of 180.
    const glm::vec2 min = parent.min() + parent.size() * sheet.anchorMin + sheet.offsetMin;
    const glm::vec2 max = parent.min() + parent.size() * sheet.anchorMax + sheet.offsetMax;
    return UiRect{min.x, min.y, max.x - min.x, max.y - min.y};
}
}  // namespace

UiRect RectLayout::ResolveOn(const UiRect& parent, const Canvas& canvas) const {
    if (!keepInSafeArea && !hasShortSheet_) {
        return ResolveIn(parent);
    }
    // The height of the whole canvas picks the sheet, not that of the parent. The safe area then
    // trims the parent before placing, so offsets count from the trimmed edges.
    const RectSpec& sheet = SheetFor(canvas.Rect().height);
    return Place(sheet, keepInSafeArea ? Intersection(parent, canvas.SafeRect()) : parent);
}

UiRect RectLayout::ResolveIn(const UiRect& parent) const {
    return Place(spec_, parent);
}

UiRect RectLayout::CanvasRect() const {
    return CanvasRectOf(node());
}

namespace {

// Starts at the parent, because CanvasRectOf has already answered for a node that carries a Canvas
// itself.
const Canvas* CanvasAbove(const Node& node) {
    for (const Node* up = node.parent(); up; up = up->parent()) {
        if (const Canvas* canvas = up->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace

UiRect CanvasRectOf(const Node& node) {
    // Checked before the layout, so on a node with both the Canvas decides the rect.
    if (const Canvas* canvas = node.GetComponent<Canvas>()) {
        return canvas->Rect();
    }
    const UiRect parent = node.parent()
                              ? CanvasRectOf(*node.parent())
                              : UiRect{0, 0, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y};
    const RectLayout* layout = node.GetComponent<RectLayout>();
    if (!layout) {
        return parent;
    }
    // Plain layouts stop here and are spared a second climb to find the canvas.
    if (!layout->keepInSafeArea && !layout->hasShortSheet()) {
        return layout->ResolveIn(parent);
    }
    const Canvas* canvas = CanvasAbove(node);
    return canvas ? layout->ResolveOn(parent, *canvas) : layout->ResolveIn(parent);
}

}  // namespace engine
