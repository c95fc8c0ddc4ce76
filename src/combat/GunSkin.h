#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

// One row of the re-texturing table: the texture at position j of `mat` belongs to the renderer
// at position j of `mesh`.
struct GunSkin {
    std::vector<engine::Ref<engine::MeshRenderer>> mesh;
    std::vector<engine::TexturePtr> mat;
};
