/*
 * Allocates and floods a texture's pixels; Fill also moves the version so the change is uploaded.
 */
#include "platform/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(std::string name, int width, int height, glm::u8vec4 fill)
    : name(std::move(name)), width(std::max(width, 0)), height(std::max(height, 0)) {
    // `this->` picks the clamped members over the parameters, so a negative size gives no pixels.
    pixels.assign(size_t(this->width) * size_t(this->height), fill);
}

void Texture::Fill(glm::u8vec4 color) {
    std::fill(pixels.begin(), pixels.end(), color);
    Touch();
}

}  // namespace engine
