#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace content {

// An outfit part that also colours limbs it cannot own: a top dyes the sleeves, a bottom the
// trouser legs, a face the hands. Limbs swing on their own nodes, so the part recolours them
// whenever it is shown.
class OutfitPiece : public engine::Component {
  public:
    engine::MaterialPtr dye;
    std::vector<engine::Ref<engine::MeshRenderer>> dyed;

    void OnEnable() override;
};

}  // namespace content
