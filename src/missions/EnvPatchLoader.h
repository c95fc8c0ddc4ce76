#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Switches parts of an environment on and off; scene events and menus call it.
class EnvPatchLoader : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Node>> patches;

    void HideAllPatches();
    // Shows the patch at `index`; nothing else is hidden.
    void LoadPatch(int index);
};
