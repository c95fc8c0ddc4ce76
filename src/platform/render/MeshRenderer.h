#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// Draws a mesh at its node's transform. One material per sub-mesh would be the
// general form; our meshes are single-part, so `materials[0]` is the one drawn and
// the rest are kept for code that sets several (a skin table may list more).
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)) {
        materials.push_back(std::move(material));
    }

    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
    bool castShadows = true;

    // The first material, or null.
    MaterialPtr material() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(MaterialPtr material) {
        if (materials.empty()) {
            materials.push_back(std::move(material));
        } else {
            materials.front() = std::move(material);
        }
    }
    // The materials every renderer holding them shares (the same objects here).
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials; }
};

// A renderer for meshes that animate by parts (characters). Our characters move by
// their named part nodes, so it draws like a MeshRenderer; it is a kind of its own
// because game code looks for one or the other.
class SkinnedMeshRenderer : public MeshRenderer {
  public:
    using MeshRenderer::MeshRenderer;
};

}  // namespace engine
