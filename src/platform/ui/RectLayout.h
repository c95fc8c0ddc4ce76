#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace engine {

class Canvas;

// Where a rect sits in its parent, as plain data (the builders pass these around).
// The rect's corners are the anchors (fractions of the parent's rect) plus the
// offsets in canvas units: left-top = parent(anchorMin) + offsetMin,
// right-bottom = parent(anchorMax) + offsetMax. The pivot (fraction of the rect
// itself) is the point the anchored position places and that scale grows from.
struct RectSpec {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offsetMin{-50.0f, -50.0f};
    glm::vec2 offsetMax{50.0f, 50.0f};

    // Fills the parent, inset by `margin` on every side.
    static RectSpec Fill(float margin = 0.0f);
    // Fills the parent with separate insets.
    static RectSpec Inset(float left, float top, float right, float bottom);
    // A fixed size pinned to one point of the parent: `anchor` is that point
    // (and the pivot), `position` the offset from it. At({1,0}, {-20,20}, {100,50})
    // sits 20 units in from the top-right corner.
    static RectSpec At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // A fixed size centred on the parent's centre plus `position`.
    static RectSpec Center(glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
    // Stretches between two anchor points, with offsets.
    static RectSpec Stretch(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin = {0.0f, 0.0f},
                            glm::vec2 offsetMax = {0.0f, 0.0f});
    // The same place seen in a mirror standing upright: left and right swap, up and down stay.
    RectSpec MirroredLeftToRight() const;
};

// The rect of a UI node. A UI node without one fills its parent; the root of the
// tree is the Canvas's rect (the reference resolution widened or heightened to
// the screen's shape).
class RectLayout final : public Component {
  public:
    RectLayout() = default;
    explicit RectLayout(const RectSpec& sheet) : spec_(sheet) {}

    const RectSpec& sheet() const { return spec_; }
    void Apply(const RectSpec& sheet) { spec_ = sheet; }

    glm::vec2 anchorMin() const { return spec_.anchorMin; }
    glm::vec2 anchorMax() const { return spec_.anchorMax; }
    glm::vec2 pivot() const { return spec_.pivot; }
    glm::vec2 offsetMin() const { return spec_.offsetMin; }
    glm::vec2 offsetMax() const { return spec_.offsetMax; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetOffsets(glm::vec2 min, glm::vec2 max);

    // The pivot's offset from the anchor point (the point the anchors give it);
    // moving it keeps the size.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    // The rect's size minus the anchors' spread (its size when both anchors meet).
    glm::vec2 sizeDelta() const { return spec_.offsetMax - spec_.offsetMin; }
    // Keeps the pivot where it is.
    void SetSizeDelta(glm::vec2 size);

    // This rect in canvas units, from the parent's rect.
    UiRect ResolveIn(const UiRect& parent) const;
    // The same on `canvas`: its short sheet on a short canvas, and kept in its safe area if asked.
    UiRect ResolveOn(const UiRect& parent, const Canvas& canvas) const;
    // On: the rect is placed in the part of its parent inside its canvas's safe area (clear of a
    // notch or a rounded corner), so its anchors and offsets count from the safe edges: what is
    // pinned to a corner moves in with it, what stretches shrinks, and kept siblings pinned to one
    // edge keep their places relative to each other.
    bool keepInSafeArea = false;

    // A second place for the rect on a short canvas: one that holds fewer units of height than
    // `below` (a phone's small, sharp screen, where units are kept large enough to read and press).
    // Without one the sheet above serves every screen.
    void SetShortSheet(const RectSpec& sheet, float below = kShortBelow);
    bool hasShortSheet() const { return hasShortSheet_; }
    // The sheet that places the rect on a canvas `canvasHeight` units high.
    const RectSpec& SheetFor(float canvasHeight) const;
    // Both sheets mirrored left to right (RectSpec::MirroredLeftToRight).
    void MirrorLeftToRight();
    static constexpr float kShortBelow = 700.0f;
    // This rect in the canvas units of the canvas above it (walks up the tree).
    UiRect CanvasRect() const;

  private:
    // Cleared when: never; builders and the Slider (its fill and handle) set it.
    RectSpec spec_;
    // Cleared when: never; builders set it.
    RectSpec shortSheet_;
    bool hasShortSheet_ = false;
    float shortBelow_ = kShortBelow;
};

// The rect of any UI node in its canvas's units: the canvas rect for a node with
// none of its own above it, its RectLayout's rect otherwise.
UiRect CanvasRectOf(const Node& node);

}  // namespace engine
