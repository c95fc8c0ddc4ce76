#include "platform/ui/CanvasGroup.h"

#include "platform/core/Node.h"

namespace engine {

float GroupAlpha(const Node& node) {
    float alpha = 1.0f;
    for (const Node* at = &node; at; at = at->parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->enabled()) {
                alpha *= group->alpha;
            }
        }
    }
    return alpha;
}

template <class Pred>
static bool AllGroups(const Node& node, Pred pred) {
    for (const Node* at = &node; at; at = at->parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (group->enabled() && !pred(*group)) {
                return false;
            }
        }
    }
    return true;
}

bool GroupsAllowInteraction(const Node& node) {
    return AllGroups(node, [](const CanvasGroup& g) { return g.interactable; });
}

bool GroupsBlockRaycasts(const Node& node) {
    return AllGroups(node, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace engine
