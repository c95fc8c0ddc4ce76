#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

// The sniper screen's skin selector: one rifle model per skin; the shown one is the stored skin.
class GunSkins : public engine::Component {
  public:
    // One rifle model per skin, by skin number.
    std::vector<engine::Ref<engine::Node>> guns;
    // Cleared when: the selector is enabled. No rule reads it.
    int counter = 0;

    void OnEnable() override;

    // Shows the model of a skin and stores it as the selected skin (bound to the skin buttons).
    void ActiveGun(int index);
    void HideAll();
};
