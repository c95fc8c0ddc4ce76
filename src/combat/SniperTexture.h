#pragma once

#include <vector>

#include "combat/GunSkin.h"
#include "platform/core/Component.h"

// Developer utility: re-textures rifle parts from a table when Space is pressed.
// Kept for the design: no scene places it.
class SniperTexture : public engine::Component {
  public:
    std::vector<GunSkin> attributes;

    void Update() override;

    void ChangeTexture();
    // Kept for the scenes that bind it; does nothing.
    void ChangeMats(int index);
};
