#pragma once

#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace engine {

// Where a picture shows: rectangles of its 0..1 square (x to the right, y down from its top row)
// holding every texel with any alpha, each grown by the reach of filtered sampling. Drawing a
// picture over those rectangles alone gives the pixels drawing it whole gives, to a level of
// rounding along their seams: the rest sample nothing but clear texels. A lens or a ring is mostly clear, and
// on a software rasteriser every blended pixel costs whether it shows or not.
class SpriteCoverage {
  public:
    struct Rect {
        glm::vec2 min, max;  // of the picture's 0..1 square
    };

    // Tiles of `tile` texels; a tile is kept when a texel within `margin` texels of it shows.
    // Rows of kept tiles side by side become one rectangle, and a rectangle over the same
    // columns as the one above joins it.
    static std::vector<Rect> Shown(const Texture& texture, int tile, int margin);

    // The rectangles of a picture drawn at `drawnPixels`, worked out once per picture and
    // version; empty when it is best drawn whole: little of it is clear, it repeats, or it is
    // drawn so small that its smaller copies (which reach farther) are sampled.
    const std::vector<Rect>& For(const TexturePtr& texture, glm::vec2 drawnPixels);

    // Texels the tiles span, and how far filtered sampling reaches from a sample point while
    // the picture is drawn at least at kSmallestDrawnShare of its size (its first smaller copy
    // blended in: a texel of it covers two of the picture's, and the filter takes a neighbour).
    static constexpr int kTile = 16;
    static constexpr int kMargin = 4;
    static constexpr float kSmallestDrawnShare = 0.6f;
    // A picture this much of which shows is drawn whole: the few clear tiles save less than
    // the extra corners cost.
    static constexpr float kMostShownShare = 0.85f;

  private:
    struct Entry {
        std::weak_ptr<Texture> source;
        uint64_t version = 0;
        std::vector<Rect> rects;
    };
    // Cleared when: never; an entry is worked out again when its picture or version changes.
    std::unordered_map<const Texture*, Entry> entries_;
    std::vector<Rect> none_;
};

}  // namespace engine
