/*
 * Turns pointer events and typed text into calls on UI controls. The hit test at pointer down
 * picks a control and canvas, which presses_ stores; later moves and the lift go to that control
 * wherever the pointer travels. The lift is hit-tested again only to decide on a click. Controls,
 * canvases and the focused field are held through Ref and read anew at each event, since any of
 * them may be destroyed in between.
 */
#include "platform/ui/UiInput.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

// The nearest active, enabled control on the graphic's node or above it: the
// one that handles a press on that graphic.
Selectable* HandlerOf(const Node& node) {
    for (const Node* at = &node; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            // A control that is enabled but not interactable still ends the climb, so it absorbs
            // the press instead of letting a control further up react.
            if (auto* control = dynamic_cast<Selectable*>(component.get());
                control && control->IsActiveAndEnabled()) {
                return control;
            }
        }
    }
    return nullptr;
}

// Topmost first: children in reverse before the node's own graphics, so later
// siblings and children win, as they draw on top.
Graphic* TopmostUnder(const Canvas& canvas, const Node& node, const UiRect& parentRect, glm::vec2 point) {
    if (!node.activeSelf()) {
        return nullptr;
    }
    for (const auto& component : node.components()) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            group && group->enabled() && !group->blocksRaycasts) {
            return nullptr;
        }
    }
    const RectLayout* layout = node.GetComponent<RectLayout>();
    // Resolved the same way as in VisitDrawn, so a node is hit where it is drawn; without a
    // RectLayout it takes its parent's rect.
    const UiRect rect = layout ? layout->ResolveOn(parentRect, canvas) : parentRect;
    const auto& children = node.children();
    // Children are tried before this node's own rect is checked, so a child that sticks out of its
    // parent can still be hit.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (Graphic* hit = TopmostUnder(canvas, **child, rect, point)) {
            return hit;
        }
    }
    if (!rect.Contains(point)) {
        return nullptr;
    }
    const auto& components = node.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        auto* graphic = dynamic_cast<Graphic*>(it->get());
        if (graphic && graphic->enabled() && graphic->raycastTarget) {
            return graphic;
        }
    }
    return nullptr;
}

}  // namespace

UiInput::Hit UiInput::HitTest(glm::vec2 screen) const {
    std::vector<Canvas*> canvases;
    CollectCanvases(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.node().IsActiveInHierarchy()) {
            continue;
        }
        const glm::vec2 point = canvas.ScreenToCanvas(screen);
        if (Graphic* graphic = TopmostUnder(canvas, canvas.node(), canvas.Rect(), point)) {
            return Hit{graphic, HandlerOf(graphic->node()), &canvas, point};
        }
    }
    return Hit{};
}

UiInput::Press* UiInput::FindPress(int pointerId) {
    for (Press& press : presses_) {
        if (press.pointerId == pointerId) {
            return &press;
        }
    }
    return nullptr;
}

const UiInput::Press* UiInput::FindPress(int pointerId) const {
    return const_cast<UiInput*>(this)->FindPress(pointerId);
}

bool UiInput::OwnsPointer(int pointerId) const {
    return FindPress(pointerId) != nullptr;
}

bool UiInput::PointerDown(int pointerId, glm::vec2 screen) {
    if (FindPress(pointerId)) {
        // A lift we never heard of (focus lost mid-press): end that press quietly first.
        std::erase_if(presses_, [&](const Press& p) { return p.pointerId == pointerId; });
    }
    const Hit hit = HitTest(screen);
    TextInput* focused = focused_.get();
    // Runs before the early return below, so a press on empty space ends the edit too; a press on
    // the focused field itself leaves it open.
    if (focused && (!hit || hit.control != focused)) {
        focused->EndEdit();
    }
    if (!hit) {
        return false;
    }
    // Without a usable control the press is still recorded, with an empty Ref, so the pointer
    // stays the UI's until it lifts.
    Selectable* control = hit.control && hit.control->IsInteractable() ? hit.control : nullptr;
    // Stored before OnPointerDown runs, so a handler that calls OwnsPointer or CancelAll finds
    // this press.
    presses_.push_back(
        Press{pointerId, Ref<Selectable>(control), Ref<Canvas>(hit.canvas), hit.position, hit.position});
    if (control) {
        PointerEvent event{pointerId, screen, hit.position, glm::vec2(0.0f), hit.position};
        control->OnPointerDown(event);
    }
    return true;
}

bool UiInput::PointerMove(int pointerId, glm::vec2 screen) {
    Press* press = FindPress(pointerId);
    if (!press) {
        return false;
    }
    Canvas* canvas = press->canvas.get();
    const glm::vec2 position = canvas ? canvas->ScreenToCanvas(screen) : screen;
    const glm::vec2 delta = position - press->lastPosition;
    // Updated even when no drag is sent, so a control that becomes interactable again gets only
    // the latest movement and not a backlog.
    press->lastPosition = position;
    Selectable* control = press->control.get();
    if (control && control->IsInteractable()) {
        control->OnDrag(PointerEvent{pointerId, screen, position, delta, press->pressPosition});
    }
    return true;
}

bool UiInput::PointerUp(int pointerId, glm::vec2 screen) {
    Press* found = FindPress(pointerId);
    if (!found) {
        return false;
    }
    // Copied and erased before any handler runs: a handler may change presses_, which would leave
    // found dangling, and a CancelAll from inside it must not lift this control a second time.
    const Press press = *found;
    std::erase_if(presses_, [&](const Press& p) { return p.pointerId == pointerId; });
    Selectable* control = press.control.get();
    if (!control) {
        return true;
    }
    Canvas* canvas = press.canvas.get();
    const glm::vec2 position = canvas ? canvas->ScreenToCanvas(screen) : screen;
    const PointerEvent event{pointerId, screen, position, position - press.lastPosition, press.pressPosition};
    control->OnPointerUp(event);
    // The release handler may have hidden or destroyed it.
    if (press.control && control->IsInteractable() && HitTest(screen).control == control) {
        // A click needs the lift to land on the control that was pressed; sliding off it first
        // gives OnPointerUp alone.
        control->OnPointerClick(event);
    }
    return true;
}

void UiInput::CancelAll() {
    std::vector<Press> lifted;
    // Emptied first, so handlers see no owned pointers and can start new presses without
    // disturbing this loop.
    lifted.swap(presses_);
    for (const Press& press : lifted) {
        if (Selectable* control = press.control.get()) {
            control->OnPointerUp(PointerEvent{press.pointerId, glm::vec2(0.0f), press.lastPosition,
                                              glm::vec2(0.0f), press.pressPosition});
        }
    }
}

TextInput* UiInput::FocusedInput() const {
    return focused_.get();
}

void UiInput::Focus(TextInput* input) {
    TextInput* current = focused_.get();
    if (current == input) {
        return;
    }
    // Set before the old field's EndEdit: when that field calls Unfocus, it no longer matches
    // focused_ and the new focus survives.
    focused_ = input;
    if (current) {
        current->EndEdit();
    }
}

void UiInput::Unfocus(TextInput* input) {
    if (focused_.get() == input) {
        focused_.reset();
    }
}

void UiInput::TextEntered(const std::string& utf8) {
    if (TextInput* input = focused_.get()) {
        input->InsertText(utf8);
    }
}

void UiInput::KeyBackspace() {
    if (TextInput* input = focused_.get()) {
        input->Backspace();
    }
}

void UiInput::KeyReturn() {
    if (TextInput* input = focused_.get()) {
        input->EndEdit();
    }
}

std::string UiInput::Tap(Selectable& control, int pointerId) {
    const Node& node = control.node();
    // The checks run from the control's own state to its placement to what covers it, and the
    // first failure is the one returned.
    if (!node.IsActiveInHierarchy()) {
        return "is inactive";
    }
    if (!control.enabled()) {
        return "is disabled";
    }
    if (!control.IsInteractable()) {
        return "is not interactable";
    }
    Canvas* canvas = RootCanvasOf(node);
    if (!canvas) {
        return "is not under a Canvas";
    }
    const glm::vec2 center = CanvasRectOf(node).center();
    if (!canvas->Rect().Contains(center)) {
        return "is off screen";
    }
    const glm::vec2 screen = canvas->CanvasToScreen(center);
    const Hit hit = HitTest(screen);
    if (!hit) {
        return "has nothing under its centre that takes a pointer";
    }
    // A label or image inside the control passes, since HandlerOf climbs from it to the control; a
    // graphic with no control above it gives null and is reported by its path.
    if (hit.control != &control) {
        return "is covered by " + hit.graphic->node().Path();
    }
    PointerDown(pointerId, screen);
    PointerUp(pointerId, screen);
    return {};
}

}  // namespace engine
