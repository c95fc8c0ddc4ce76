/*
 * Walks a UI tree and returns rule breaches as path and message pairs; it reads the nodes and
 * changes none. For the scope rule, a recursive walk picks the texts in view, the exempt ones drop
 * out, and the drawn extent of the rest is tested against the circle. The two dialog rules share
 * one list of open dialogs, taken in child order, so the order of a canvas's children decides
 * which dialog counts as lying underneath.
 */
#include "content/style/HudCheck.h"

#include <algorithm>
#include <functional>

#include "platform/core/Node.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using engine::Node;
using engine::UiRect;

// A window is opaque enough when what is behind reads as a shadow at most.
constexpr float kOpaque = 0.95f;

// The topmost node's name is left out, because the loop stops at the node that has no parent.
// Under a root canvas, a label in a panel reads "Panel/Label".
std::string PathOf(const Node& node) {
    std::string path = node.name();
    for (const Node* up = node.parent(); up && up->parent(); up = up->parent()) {
        path = up->name() + "/" + path;
    }
    return path;
}

// The search starts at the node itself, so a text that is itself one of the roots counts as under
// it. Nodes are matched by address, not by name.
bool IsUnder(const Node& node, const std::vector<const Node*>& roots) {
    for (const Node* up = &node; up; up = up->parent()) {
        if (std::find(roots.begin(), roots.end(), up) != roots.end()) {
            return true;
        }
    }
    return false;
}

// A button's own label goes where the button goes.
bool IsControlLabel(const Node& node) {
    for (const Node* up = &node; up; up = up->parent()) {
        if (up->GetComponent<engine::Selectable>()) {
            return true;
        }
    }
    return false;
}

// An inactive node, or an enabled group faded to zero, ends the walk for its whole subtree,
// whatever the state of the children. Parents above the starting node are not looked at.
void VisitSeenTexts(const Node& node, const std::function<void(const engine::Text&)>& visit) {
    if (!node.activeSelf()) {
        return;
    }
    if (const engine::CanvasGroup* group = node.GetComponent<engine::CanvasGroup>();
        group && group->enabled() && group->alpha <= 0.0f) {
        return;
    }
    if (const engine::Text* text = node.GetComponent<engine::Text>();
        text && text->enabled() && !text->text().empty()) {
        visit(*text);
    }
    for (const auto& child : node.children()) {
        VisitSeenTexts(*child, visit);
    }
}

// The open dialogs of a canvas: its active children that hold a "Window".
std::vector<const Node*> OpenDialogs(const Node& canvas) {
    std::vector<const Node*> open;
    for (const auto& child : canvas.children()) {
        if (child->activeSelf() && child->Child("Window")) {
            open.push_back(child.get());
        }
    }
    return open;
}

}  // namespace

// The result is the union of the laid-out lines, not the text's rect, so a short label in a wide
// rect counts only where its words are. Three lines at size 24 with a line height of 30 are 2 * 30
// + 24 = 84 high. A layout without lines gives a zero-sized rect, which ReachesInto rejects.
UiRect HudCheck::InkOf(const engine::Text& text, const engine::GlyphMetrics& metrics) {
    const UiRect rect = engine::CanvasRectOf(text.node());
    const float size =
        text.bestFit ? engine::TextLayout::BestFitSize(metrics, text.text(), text.fontSize, rect, text.wrap)
                     : text.fontSize;
    engine::TextLayout layout;
    layout.Build(metrics, text.text(), size, rect, text.alignment, text.wrap);
    if (layout.lines.empty()) {
        return {rect.x, rect.y, 0.0f, 0.0f};
    }
    // Both edges start at the opposite side of the rect, so the first line pulls them into place.
    float left = rect.x + rect.width, right = rect.x;
    for (const auto& line : layout.lines) {
        left = std::min(left, line.left);
        right = std::max(right, line.left + line.width);
    }
    const float top = layout.lines.front().baseline - metrics.Ascent(size);
    const float height = static_cast<float>(layout.lines.size() - 1) * layout.lineHeight + size;
    return {left, top, std::max(0.0f, right - left), height};
}

// Clamping the centre to the rect gives the rect's nearest point. For a rect from (0, 0) to (100,
// 20) and a centre at (130, 10) that is (100, 10), 30 away: a radius of 40 is reached, one of
// exactly 30 is not.
bool HudCheck::ReachesInto(const UiRect& rect, glm::vec2 centre, float radius) {
    const glm::vec2 nearest(std::clamp(centre.x, rect.x, rect.x + rect.width),
                            std::clamp(centre.y, rect.y, rect.y + rect.height));
    return rect.width > 0.0f && rect.height > 0.0f && glm::distance(nearest, centre) < radius;
}

std::vector<HudCheck::Problem> HudCheck::TextOverScope(const Node& screen,
                                                       const engine::GlyphMetrics& metrics, glm::vec2 centre,
                                                       float radius,
                                                       const std::vector<const Node*>& readouts) {
    std::vector<Problem> problems;
    VisitSeenTexts(screen, [&](const engine::Text& text) {
        // The cheap tests on parents come first, so exempt texts are never laid out.
        if (!IsUnder(text.node(), readouts) && !IsControlLabel(text.node()) &&
            ReachesInto(InkOf(text, metrics), centre, radius)) {
            problems.push_back(
                {PathOf(text.node()), "text \"" + text.text() + "\" lies over the scope picture"});
        }
    });
    return problems;
}

std::vector<HudCheck::Problem> HudCheck::StackedDialogs(const Node& canvas) {
    std::vector<Problem> problems;
    const std::vector<const Node*> open = OpenDialogs(canvas);
    // The lowest open one is the screen itself (an outcome, the briefing); one dialog may stand on it.
    for (size_t i = 2; i < open.size(); ++i) {
        // Three open dialogs give one problem, on the third; four give two, on the third and the
        // fourth.
        problems.push_back(
            {PathOf(*open[i]), "opens over " + open[i - 1]->name() + " and " + open[0]->name()});
    }
    return problems;
}

std::vector<HudCheck::Problem> HudCheck::SeeThroughWindows(const Node& canvas) {
    std::vector<Problem> problems;
    for (const Node* dialog : OpenDialogs(canvas)) {
        // OpenDialogs keeps only nodes that have a "Window", so the child is there; its image may
        // not be, and such a window is passed over.
        const engine::Image* panel = dialog->Child("Window")->GetComponent<engine::Image>();
        if (panel && panel->color.a < kOpaque) {
            problems.push_back(
                {PathOf(*dialog->Child("Window")), "the window lets the screen behind show through"});
        }
    }
    return problems;
}

}  // namespace content
