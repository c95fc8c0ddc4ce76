#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// RGBA8 pixels made by code (rifle skins, camouflage, signs, sprites). Row 0 is the
// top of the image. The GL backend uploads it on first use and whenever `version` moves.
class Texture {
  public:
    Texture() = default;
    Texture(std::string name, int width, int height, glm::u8vec4 fill = glm::u8vec4(255));

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<glm::u8vec4> pixels;  // width * height, row by row
    // Smooth sampling; off gives crisp pixel-art blocks.
    bool filter = true;
    // Repeat beyond 0..1; off clamps to the edge.
    bool repeat = true;

    bool Valid() const { return width > 0 && height > 0 && pixels.size() == size_t(width) * size_t(height); }
    glm::u8vec4 Pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    void SetPixel(int x, int y, glm::u8vec4 color) { pixels[size_t(y) * size_t(width) + size_t(x)] = color; }
    void Fill(glm::u8vec4 color);
    void Touch() { ++version; }

    // Bumped by Touch(). Cleared when: never (only grows).
    uint64_t version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
