#include "content/menus/LayoutHandle.h"

#include "content/menus/ControlLayoutEditor.h"
#include "platform/ui/RectLayout.h"

namespace content {

void LayoutHandle::OnPointerDown(const engine::PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (finger_ >= 0 || !IsInteractable() || !editor) {
        return;
    }
    finger_ = event.pointerId;
    // Centre minus finger, added back in OnDrag so an off-centre grip causes no jump: centre 100,
    // finger 90, grab 10.
    grab_ = engine::CanvasRectOf(node()).center() - event.position;
    editor->Select(control);
}

void LayoutHandle::OnDrag(const engine::PointerEvent& event) {
    if (event.pointerId == finger_ && editor) {
        editor->Drag(control, event.position + grab_);
    }
}

void LayoutHandle::OnPointerUp(const engine::PointerEvent& event) {
    Selectable::OnPointerUp(event);
    if (event.pointerId == finger_) {
        finger_ = -1;
    }
}

}  // namespace content
