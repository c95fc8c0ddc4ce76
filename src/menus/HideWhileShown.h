#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

// Hides another object for as long as its own object is shown: the shop hides
// the menus' painted backdrop so the rifle on its stage can be seen.
class HideWhileShown : public engine::Component {
  public:
    engine::Ref<engine::Node> target;

    void OnEnable() override;
    void OnDisable() override;
};
