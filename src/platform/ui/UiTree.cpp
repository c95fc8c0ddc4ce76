#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

namespace detail {
float GroupAlphaOf(const Node& node) {
    float alpha = 1.0f;
    for (const auto& component : node.components()) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            group && group->enabled()) {
            alpha *= group->alpha;
        }
    }
    return alpha;
}

}  // namespace detail

namespace {
// Stops at the first canvas on a branch: canvases under it are part of its tree.
void CollectRootCanvases(Node& node, std::vector<Canvas*>& out) {
    if (!node.activeSelf()) {
        return;
    }
    if (Canvas* canvas = node.GetComponent<Canvas>()) {
        if (canvas->enabled()) {
            out.push_back(canvas);
        }
        return;
    }
    for (const auto& child : node.children()) {
        CollectRootCanvases(*child, out);
    }
}
}  // namespace

// Runs every frame for the renderer: fills a reused vector and allocates nothing once warm.
void CollectCanvases(std::vector<Canvas*>& out) {
    out.clear();
    if (!Engine::Exists()) {
        return;
    }
    Engine::Get().ForEachRoot([&](Node& root) { CollectRootCanvases(root, out); });
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

}  // namespace engine
