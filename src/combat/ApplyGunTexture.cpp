/*
 * Puts the stored skin's material on a rifle part when the part is enabled. A skin chosen while it
 * stays enabled appears only at the next enable.
 */
#include "combat/ApplyGunTexture.h"

#include "platform/core/Node.h"
#include "platform/render/MeshRenderer.h"
#include "profile/PlayerPrefsManager.h"

engine::MeshRenderer* ApplyGunTexture::PartRenderer() const {
    engine::MeshRenderer* skinned = nullptr;
    // A plain mesh renderer ends the search at once; the first skinned one is only a fallback.
    // Null if neither exists.
    for (engine::MeshRenderer* renderer : node().GetComponents<engine::MeshRenderer>()) {
        if (!dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) {
            return renderer;
        }
        if (!skinned) {
            skinned = renderer;
        }
    }
    return skinned;
}

void ApplyGunTexture::OnEnable() {
    if (mats.empty()) {
        return;
    }
    int skin = PlayerPrefsManager::GetCurrentlySelectedSkinPref();
    // A skin this part was not made for (another rifle's extra finish) shows the standard one.
    if (skin < 0 || skin >= static_cast<int>(mats.size())) {
        // With three materials, a stored 2 is kept, while 3 or -1 becomes 0.
        skin = 0;
    }
    if (engine::MeshRenderer* renderer = PartRenderer()) {
        renderer->SetMaterial(mats[skin]);
    }
}
