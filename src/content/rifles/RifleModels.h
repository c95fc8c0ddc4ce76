#pragma once

#include <string>
#include <vector>

#include "missions/TargetSizeCheck.h"
#include "platform/render/Material.h"
#include "platform/weaponkit/RifleSpec.h"

namespace engine {
class Node;
}

namespace content {

// The four sniper rifles in the shop's order, as figures and as low-poly models. Their stock and
// body change with the skin (one index for every rifle); barrels, scopes and bolts stay metal.
class RifleModels {
  public:
    static constexpr int kCount = 4;
    static constexpr int kSkinCount = 4;

    static const char* Name(int rifle);
    static const char* SkinName(int skin);
    // Damage, fire interval, zoom list, magazine and muzzle velocity: later missions are easier with
    // the better rifles, and none is out of reach with the first.
    static engine::RifleSpec Sheet(int rifle);
    // Degrees of view per unit of the zoom slider for a rifle: the slider's lowest stop for the rifle
    // reaches its narrowest zoom, so "full zoom" means the same on the slider and on the sheet.
    // The rifles' full zoom, the people's height and the campaign's start, for the target-size check.
    static TargetSizeCheck::Optics Optics();
    // The skin materials of one rifle's skinned parts, one per skin number.
    static std::vector<engine::MaterialPtr> SkinMaterials(int rifle);

    // Builds rifle `rifle` under `parent`, muzzle toward -z, grip at the origin. Skinned parts carry an
    // ApplyGunTexture. Returns the model's root ("Model"); its child "Muzzle" is the flash point.
    static engine::Node& Build(engine::Node& parent, int rifle);
};

}  // namespace content
