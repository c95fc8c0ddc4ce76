/*
 * Walks a table of mesh and texture lists and gives each renderer copied materials carrying its
 * new texture. Another press repeats the work with fresh copies.
 */
#include "combat/SniperTexture.h"

#include <memory>

#include "platform/input/TouchInput.h"

void SniperTexture::Update() {
    if (engine::TouchInput::Get().GetKeyDown("Space")) {
        ChangeTexture();
    }
}

void SniperTexture::ChangeTexture() {
    for (const GunSkin& row : attributes) {
        // Meshes and textures pair by index and the shorter list sets the limit: 4 meshes with 3
        // textures leave the last mesh unchanged.
        for (size_t j = 0; j < row.mesh.size() && j < row.mat.size(); ++j) {
            engine::MeshRenderer* renderer = row.mesh[j].get();
            if (!renderer) {
                continue;
            }
            // Each renderer gets its own copies, so re-texturing one part leaves the others that
            // shared its material alone.
            for (engine::MaterialPtr& material : renderer->materials) {
                if (material) {
                    auto retextured = std::make_shared<engine::Material>(*material);
                    retextured->mainTexture = row.mat[j];
                    material = std::move(retextured);
                }
            }
        }
    }
}

void SniperTexture::ChangeMats(int) {}
