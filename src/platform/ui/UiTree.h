#pragma once

#include <vector>

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace engine {

// One graphic to draw, in canvas units and in screen pixels.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    UiRect rect;         // canvas units
    UiRect screenRect;   // pixels
    float alpha = 1.0f;  // CanvasGroup alphas above it; multiply into DrawColor().a
};

// The root canvases (a Canvas with no Canvas above it) of the loaded scenes, in
// the order they draw: ascending sortingOrder, then scene order (the active
// scene before the kept one). Fills `out` (cleared first) so a frame reuses it.
void CollectCanvases(std::vector<Canvas*>& out);

// Visits every graphic that shows, in draw order: canvases as above; within a
// canvas a node's graphics, then its children in order (later siblings and
// children draw on top). Skips inactive nodes and disabled graphics.
template <class Visit>
void ForEachDrawnGraphic(const Canvas& canvas, Visit&& visit);

namespace detail {
float GroupAlphaOf(const Node& node);
template <class Visit>
void VisitDrawn(const Canvas& canvas, const Node& node, const UiRect& parentRect, float alpha, Visit& visit);
}  // namespace detail

}  // namespace engine

#include "platform/ui/RectLayout.h"

namespace engine {
namespace detail {
template <class Visit>
void VisitDrawn(const Canvas& canvas, const Node& node, const UiRect& parentRect, float alpha, Visit& visit) {
    if (!node.activeSelf()) {
        return;
    }
    const RectLayout* layout = node.GetComponent<RectLayout>();
    const UiRect rect = layout ? layout->ResolveOn(parentRect, canvas) : parentRect;
    const float here = alpha * GroupAlphaOf(node);
    for (const auto& component : node.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && graphic->enabled()) {
            visit(UiDrawItem{graphic, &canvas, rect, canvas.CanvasToScreen(rect), here});
        }
    }
    for (const auto& child : node.children()) {
        VisitDrawn(canvas, *child, rect, here, visit);
    }
}
}  // namespace detail

template <class Visit>
void ForEachDrawnGraphic(const Canvas& canvas, Visit&& visit) {
    if (!canvas.node().IsActiveInHierarchy() || !canvas.enabled()) {
        return;
    }
    detail::VisitDrawn(canvas, canvas.node(), canvas.Rect(), 1.0f, visit);
}

}  // namespace engine
