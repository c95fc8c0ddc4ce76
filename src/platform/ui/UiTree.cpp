#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

namespace detail {
float GroupAlphaOf(const Node& node) {
    float alpha = 1.0f;
    for (const CanvasGroup* group : node.GetComponents<CanvasGroup>()) {
        if (group->enabled()) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

bool IsCanvasRoot(const Node& node) {
    for (const Node* at = node.parent(); at; at = at->parent()) {
        if (at->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}
}  // namespace detail

void CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    if (!Engine::Exists()) {
        return;
    }
    Engine::Get().ForEachRoot([&](Node& root) {
        for (Canvas* canvas : root.GetComponentsInChildren<Canvas>()) {
            if (canvas->enabled() && detail::IsCanvasRoot(canvas->node())) {
                out.push_back(canvas);
            }
        }
    });
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace engine
