#include "platform/ui/CanvasGroup.h"

#include "platform/core/Node.h"

namespace engine {

namespace {
// Walks the groups on and above a node without building lists: this runs for
// every control on every pointer event.
template <class Visit>
void ForEachGroupAbove(const Node& node, Visit visit) {
    for (const Node* at = &node; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group && group->enabled()) {
                visit(*group);
            }
        }
    }
}

template <class Pred>
bool AllGroups(const Node& node, Pred pred) {
    bool all = true;
    ForEachGroupAbove(node, [&](const CanvasGroup& group) { all = all && pred(group); });
    return all;
}
}  // namespace

float GroupAlpha(const Node& node) {
    float alpha = 1.0f;
    ForEachGroupAbove(node, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool GroupsAllowInteraction(const Node& node) {
    return AllGroups(node, [](const CanvasGroup& g) { return g.interactable; });
}

}  // namespace engine
