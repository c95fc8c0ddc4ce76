#include "content/style/LayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "content/style/Modal.h"
#include "content/style/UiStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using engine::Node;
using engine::UiRect;

// Rounding in the layout never counts as a fault.
constexpr float kSlack = 1.5f;
// A shape this opaque hides, or cuts, a text drawn across it.
constexpr float kSolid = 0.5f;

// Something drawn that takes touches, or a control a finger presses, in draw order.
struct ShownTarget {
    const Node* node;
    const Node* screen;
    const Node* modal;  // the modal it belongs to, if any
    UiRect rect;
    bool control;
    int order = 0;  // in draw order among the texts and shapes
};

struct ShownText {
    const Node* node;
    const Node* screen;  // the canvas child it belongs to
    const Node* modal;   // the modal it belongs to, if any
    std::string path;
    UiRect ink;  // where its lines are drawn
    int order = 0;
};

// The canvas itself is left out of the path, so names start at its direct child.
std::string PathOf(const Node& node, const Node& canvas) {
    std::string path = node.name();
    for (const Node* up = node.parent(); up && up != &canvas; up = up->parent()) {
        path = up->name() + "/" + path;
    }
    return path;
}

// Rounds to a whole number for the messages only; the comparisons use the unrounded values.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

// Each edge may stick out by up to the slack: with an outer rect starting at x = 0, an inner one
// at -1.5 still counts as inside and one at -2 does not.
bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The shared part has to exceed the slack on both axes. Rects that share 1 unit across and 40 down
// are merely touching; 2 across and 40 down is an overlap. Rects apart on an axis give a negative
// value there.
bool Overlap(const UiRect& a, const UiRect& b) {
    const float x = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float y = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return x > kSlack && y > kSlack;
}

const Node* ControlAbove(const Node& node) {
    for (const Node* up = node.parent(); up; up = up->parent()) {
        if (up->GetComponent<engine::Selectable>()) {
            return up;
        }
    }
    return nullptr;
}

// A node is not its own ancestor: the climb starts at the parent.
bool IsAncestor(const Node& maybe, const Node& of) {
    for (const Node* up = of.parent(); up; up = up->parent()) {
        if (up == &maybe) {
            return true;
        }
    }
    return false;
}

class Checker {
  public:
    Checker(const Node& canvas, const engine::GlyphMetrics& metrics) : canvas_(canvas), metrics_(metrics) {
        const engine::Canvas* component = canvas.GetComponent<engine::Canvas>();
        screenRect_ = component ? component->Rect() : UiRect{0, 0, 1280, 720};
        safeRect_ = component ? component->SafeRect() : screenRect_;
        const float pixelsPerPoint = engine::Service<engine::UiScreen>().pixelsPerPoint();
        pointsPerUnit_ = component ? component->ScaleFactor() / pixelsPerPoint : 1.0f;
    }

    std::vector<LayoutCheck::Problem> Run() {
        for (const auto& child : canvas_.children()) {
            Visit(*child, *child);
        }
        CheckOverlaps();
        CheckTextOnPlates();
        CheckCoveredControls();
        return std::move(problems_);
    }

  private:
    // The nearest Modal at or above a node is the one it belongs to, so a modal nested in another
    // starts a layer of its own. An inactive node hides its whole subtree from the check.
    void Visit(const Node& node, const Node& screen, const Node* modal = nullptr) {
        if (!node.activeSelf()) {
            return;
        }
        if (node.GetComponent<Modal>()) {
            modal = &node;
        }
        if (const engine::Text* text = node.GetComponent<engine::Text>(); text && text->enabled()) {
            CheckText(*text, screen, modal);
        }
        const engine::Selectable* control = node.GetComponent<engine::Selectable>();
        if (control) {
            CheckTouchTarget(*control);
        }
        // Noted before the children are visited: this keeps the target list in draw order, which
        // CheckCoveredControls relies on.
        NoteTarget(node, screen, modal, control && control->IsInteractable());
        for (const auto& child : node.children()) {
            Visit(*child, screen, modal);
        }
    }

    void NoteTarget(const Node& node, const Node& screen, const Node* modal, bool control) {
        const engine::Graphic* graphic = node.GetComponent<engine::Graphic>();
        if (graphic && graphic->enabled() && graphic->color.a >= kSolid &&
            !node.GetComponent<engine::Text>()) {
            const UiRect rect = engine::CanvasRectOf(node);
            if (!Inside(screenRect_, rect)) {
                plates_.push_back({&node, &screen, modal, rect, false, drawn_++});
            }
        }
        const bool takesTouches = graphic && graphic->enabled() && graphic->raycastTarget;
        if (control || takesTouches) {
            targets_.push_back({&node, &screen, modal, engine::CanvasRectOf(node), control});
        }
    }

    // A control under something drawn after it cannot be pressed where it is covered, and
    // its label may be hidden: only a modal (over everything behind it) may do that. A control
    // that fills the screen (the view a finger drags) lies under the others on purpose.
    void CheckCoveredControls() {
        for (size_t i = 0; i < targets_.size(); ++i) {
            const ShownTarget& under = targets_[i];
            if (!under.control || Inside(screenRect_, under.rect)) {
                continue;
            }
            for (size_t j = i + 1; j < targets_.size(); ++j) {
                const ShownTarget& over = targets_[j];
                // A cover in the control's own modal, or in no modal at all, still counts. Only a
                // cover from a different modal is let through.
                const bool coverIsModal = over.modal && over.modal != under.modal;
                // What hangs below the control, such as its icon or label background, is part of
                // it and does not cover it.
                if (over.screen != under.screen || coverIsModal || IsAncestor(*under.node, *over.node)) {
                    continue;
                }
                if (Overlap(under.rect, over.rect)) {
                    Report(*under.node, "control is covered by " + PathOf(*over.node, canvas_));
                    // The first cover found is enough, so a control is reported at most once here.
                    break;
                }
            }
        }
    }

    void Report(const Node& node, std::string what) {
        problems_.push_back({PathOf(node, canvas_), std::move(what)});
    }

    void CheckText(const engine::Text& text, const Node& screen, const Node* modal) {
        if (text.text().empty()) {
            return;
        }
        const UiRect rect = engine::CanvasRectOf(text.node());
        const float size = text.bestFit ? engine::TextLayout::BestFitSize(metrics_, text.text(),
                                                                          text.fontSize, rect, text.wrap)
                                        : text.fontSize;
        if (size < UiStyle::kCaption - 0.01f) {
            Report(text.node(),
                   "text \"" + text.text() + "\" is " + Number(size) + " units, under the caption size");
        } else if (size * pointsPerUnit_ < UiStyle::kMinTextPoints - 0.01f) {
            Report(text.node(), "text \"" + text.text() + "\" shows at " + Number(size * pointsPerUnit_) +
                                    " points, under " + Number(UiStyle::kMinTextPoints));
        }
        layout_.Build(metrics_, text.text(), size, rect, text.alignment, text.wrap);
        const float inkHeight =
            layout_.lines.empty() ? 0.0f
                                  : static_cast<float>(layout_.lines.size() - 1) * layout_.lineHeight + size;
        UiRect ink{rect.x + rect.width, rect.y + rect.height, 0.0f, 0.0f};
        float right = rect.x, bottom = rect.y;
        for (const auto& line : layout_.lines) {
            ink.x = std::min(ink.x, line.left);  // the layout's lines are placed in canvas units
            right = std::max(right, line.left + line.width);
        }
        if (!layout_.lines.empty()) {
            ink.y = layout_.lines.front().baseline - metrics_.Ascent(size);
            bottom = ink.y + inkHeight;
        }
        ink.width = std::max(0.0f, right - ink.x);
        ink.height = std::max(0.0f, bottom - ink.y);
        if (layout_.extent.x > rect.width + kSlack || inkHeight > rect.height + kSlack) {
            Report(text.node(), "text \"" + text.text() + "\" needs " + Number(layout_.extent.x) + "x" +
                                    Number(inkHeight) + " in a rect of " + Number(rect.width) + "x" +
                                    Number(rect.height));
        }
        if (!Inside(ink, screenRect_)) {
            Report(text.node(), "text \"" + text.text() + "\" runs off the screen");
        }
        shown_.push_back({&text.node(), &screen, modal, PathOf(text.node(), canvas_), ink, drawn_++});
    }

    // What a finger presses is every graphic under the control that takes touches (stopping at
    // controls of their own inside it); the control's own rect when none does.
    static void AddTouchArea(const Node& node, const Node& control, UiRect& area, bool& any) {
        if (!node.activeSelf() || (&node != &control && node.GetComponent<engine::Selectable>())) {
            return;
        }
        const engine::Graphic* graphic = node.GetComponent<engine::Graphic>();
        if (graphic && graphic->enabled() && graphic->raycastTarget) {
            area = any ? Union(area, engine::CanvasRectOf(node)) : engine::CanvasRectOf(node);
            any = true;
        }
        for (const auto& child : node.children()) {
            AddTouchArea(*child, control, area, any);
        }
    }

    static UiRect Union(const UiRect& a, const UiRect& b) {
        const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
        return UiRect{x, y, std::max(a.x + a.width, b.x + b.width) - x,
                      std::max(a.y + a.height, b.y + b.height) - y};
    }

    // A finger aims at what it sees: every shape the control draws (its captions aside, which
    // may stand beside it) lies where a touch reaches the control.
    void CheckDrawnInside(const Node& node, const Node& control, const UiRect& area) {
        if (!node.activeSelf() || (&node != &control && node.GetComponent<engine::Selectable>())) {
            return;
        }
        const engine::Graphic* graphic = node.GetComponent<engine::Graphic>();
        if (graphic && graphic->enabled() && graphic->color.a > 0.0f && !node.GetComponent<engine::Text>() &&
            !Inside(engine::CanvasRectOf(node), area)) {
            Report(control, "draws " + PathOf(node, canvas_) + " outside its touch area");
        }
        for (const auto& child : node.children()) {
            CheckDrawnInside(*child, control, area);
        }
    }

    void CheckTouchTarget(const engine::Selectable& control) {
        if (!control.IsInteractable()) {
            return;
        }
        const Node& node = control.node();
        UiRect area = engine::CanvasRectOf(node);
        bool any = false;
        AddTouchArea(node, node, area, any);
        CheckDrawnInside(node, node, area);
        const float side = std::min(area.width, area.height);
        // A slider is dragged along its length; its thickness needs only what a finger needs.
        if (!dynamic_cast<const engine::Slider*>(&control) && side < UiStyle::kMinTouch - 0.01f) {
            Report(node, "touch target is " + Number(area.width) + "x" + Number(area.height) + ", under " +
                             Number(UiStyle::kMinTouch));
        } else if (side * pointsPerUnit_ < UiStyle::kMinTouchPoints - 0.01f) {
            Report(node, "touch target shows at " + Number(area.width * pointsPerUnit_) + "x" +
                             Number(area.height * pointsPerUnit_) + " points, under " +
                             Number(UiStyle::kMinTouchPoints));
        }
        // A control filling the screen (the view a finger drags) may reach under a notch.
        if (!Inside(screenRect_, area) && !Inside(area, safeRect_)) {
            Report(node, "control leaves the safe area");
        }
    }

    // A solid shape drawn after a text, over it (a panel, a dial, another control's face), hides
    // part of what it says. What is drawn before is the text's background, and reads.
    void CheckTextOnPlates() {
        for (const ShownText& text : shown_) {
            for (const ShownTarget& plate : plates_) {
                // A control's own parts (a badge on a card beside its number) are drawn as one.
                const Node* control = ControlAbove(*text.node);
                if (plate.order < text.order || plate.screen != text.screen || plate.modal != text.modal ||
                    IsAncestor(*plate.node, *text.node) || IsAncestor(*text.node, *plate.node) ||
                    (control && IsAncestor(*control, *plate.node))) {
                    continue;
                }
                if (Overlap(text.ink, plate.rect)) {
                    Report(*text.node, "text lies across " + PathOf(*plate.node, canvas_));
                }
            }
        }
    }

    // Compares each pair once and reports the text drawn later. A text that overlaps two earlier
    // ones gets two problems, naming one each.
    void CheckOverlaps() {
        for (size_t i = 0; i < shown_.size(); ++i) {
            for (size_t j = i + 1; j < shown_.size(); ++j) {
                const ShownText& a = shown_[i];
                const ShownText& b = shown_[j];
                // A modal's window hides what it is drawn over; texts meet only within one layer.
                if (a.screen != b.screen || a.modal != b.modal || IsAncestor(*a.node, *b.node) ||
                    IsAncestor(*b.node, *a.node)) {
                    continue;
                }
                if (Overlap(a.ink, b.ink)) {
                    Report(*b.node, "text overlaps " + a.path);
                }
            }
        }
    }

    const Node& canvas_;
    const engine::GlyphMetrics& metrics_;
    UiRect screenRect_;
    UiRect safeRect_;
    float pointsPerUnit_ = 1.0f;
    engine::TextLayout layout_;
    std::vector<ShownText> shown_;
    std::vector<ShownTarget> targets_;
    std::vector<ShownTarget> plates_;
    int drawn_ = 0;
    std::vector<LayoutCheck::Problem> problems_;
};

}  // namespace

std::vector<LayoutCheck::Problem> LayoutCheck::Check(const Node& canvas,
                                                     const engine::GlyphMetrics& metrics) {
    return Checker(canvas, metrics).Run();
}

std::vector<LayoutCheck::Problem> LayoutCheck::CheckPlaces(const std::vector<Placed>& placed,
                                                           const UiRect& safe, float pointsPerUnit) {
    std::vector<Problem> problems;
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& one = placed[i];
        if (!one.control) {
            continue;
        }
        const float side = std::min(one.rect.width, one.rect.height);
        if (side < UiStyle::kMinTouch - 0.01f || side * pointsPerUnit < UiStyle::kMinTouchPoints - 0.01f) {
            problems.push_back({one.words, one.words + " is too small to press"});
        }
        if (!Inside(one.rect, safe)) {
            problems.push_back({one.words, one.words + " is off the edge of the screen"});
        }
        for (size_t j = 0; j < placed.size(); ++j) {
            const Placed& other = placed[j];
            // Two controls meet once, in the order they are listed.
            if (j == i || (other.control && j < i) || !Overlap(one.rect, other.rect)) {
                continue;
            }
            problems.push_back(
                {one.words, one.words + (other.control ? " overlaps " : " covers ") + other.words});
        }
    }
    return problems;
}

// An empty list gives an empty string.
std::string LayoutCheck::Describe(const std::vector<Problem>& problems) {
    std::string out;
    for (const Problem& p : problems) {
        out += "  " + p.path + ": " + p.what + "\n";
    }
    return out;
}

}  // namespace content
