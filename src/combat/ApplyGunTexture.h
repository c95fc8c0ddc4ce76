#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {
class MeshRenderer;
}

// On a rifle part that changes with the skin: takes the stored skin's material each time it is shown.
class ApplyGunTexture : public engine::Component {
  public:
    ApplyGunTexture() = default;
    explicit ApplyGunTexture(std::vector<engine::MaterialPtr> mats) : mats(std::move(mats)) {}

    // One material per skin number.
    std::vector<engine::MaterialPtr> mats;

    void OnEnable() override;

    // The part's mesh renderer if it has one, otherwise its skinned mesh renderer.
    engine::MeshRenderer* PartRenderer() const;
};
