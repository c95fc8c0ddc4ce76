#pragma once

#include "platform/core/Component.h"

namespace engine {

// Fades and locks a whole subtree: its alpha multiplies every graphic under it,
// `interactable` false makes every control under it non-interactable, and
// `blocksRaycasts` false lets pointers pass through all of it.
class CanvasGroup final : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The product of the alphas of the enabled groups on and above `node`.
float GroupAlpha(const Node& node);
// False when an enabled group on or above `node` is not interactable.
bool GroupsAllowInteraction(const Node& node);

}  // namespace engine
