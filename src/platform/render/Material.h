#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace engine {

// How a surface looks: a colour multiplied with the vertex colours and the texture
// (the "main texture"). A rifle skin is a material. Renderers share materials
// through shared pointers, so changing one changes every renderer that holds it.
class Material {
  public:
    Material() = default;
    explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f), TexturePtr mainTexture = nullptr)
        : name(std::move(name)), color(color), mainTexture(std::move(mainTexture)) {}

    std::string name;
    glm::vec4 color{1.0f};
    TexturePtr mainTexture;  // may be empty: colour and vertex colours only
    glm::vec2 textureScale{1.0f};
    // Lit with one normal per triangle (the low-poly look) rather than smoothed.
    bool flat = true;
    // Ignores the sun and sky (muzzle flashes, sky domes, glowing signs).
    bool unlit = false;
    // Blended by its alpha, drawn after the opaque surfaces (glass, smoke).
    bool transparent = false;
    // Added light of its own on top of the lighting.
    glm::vec3 emission{0.0f};
    // Casts a shadow at the quality levels that draw shadows.
    bool castShadows = true;
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, glm::vec4 color = glm::vec4(1.0f),
                                TexturePtr texture = nullptr) {
    return std::make_shared<Material>(std::move(name), color, std::move(texture));
}

}  // namespace engine
