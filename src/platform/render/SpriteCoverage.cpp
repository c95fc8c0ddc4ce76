/*
 * Cuts a picture into tiles, joins those that show into rectangles and remembers the result. For
 * decides whether a picture qualifies and calls Shown when its entry is new or out of date. Shown
 * asks AnyShown about each tile and carries the previous row's runs along to grow rectangles
 * downward. An empty list means the picture is drawn whole.
 */
#include "platform/render/SpriteCoverage.h"

#include <algorithm>

namespace engine {

namespace {

// Whether any texel of the box [x0, x1) x [y0, y1), clipped to the picture, has alpha.
bool AnyShown(const Texture& texture, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, texture.width);
    y1 = std::min(y1, texture.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (texture.Pixel(x, y).w > 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<SpriteCoverage::Rect> SpriteCoverage::Shown(const Texture& texture, int tile, int margin) {
    std::vector<Rect> rects;
    if (!texture.Valid() || tile <= 0) {
        return rects;
    }
    // Rounded up so a partial tile still counts: 100 texels in tiles of 16 give 7 columns, the
    // last 4 texels wide.
    const int columns = (texture.width + tile - 1) / tile;
    const int rows = (texture.height + tile - 1) / tile;
    const glm::vec2 size(texture.width, texture.height);
    // Each row's runs of kept tiles, as [first, last] columns; a run over the same columns as one
    // of the row above makes that rectangle taller instead of starting another.
    std::vector<std::pair<int, int>> above, here;
    std::vector<size_t> aboveRects, hereRects;
    for (int row = 0; row < rows; ++row) {
        here.clear();
        hereRects.clear();
        const int y0 = row * tile, y1 = std::min(y0 + tile, texture.height);
        for (int column = 0; column < columns; ++column) {
            const int x0 = column * tile;
            if (!AnyShown(texture, x0 - margin, y0 - margin, x0 + tile + margin, y1 + margin)) {
                continue;
            }
            if (!here.empty() && here.back().second == column - 1) {
                here.back().second = column;
            } else {
                here.emplace_back(column, column);
            }
        }
        for (const auto& run : here) {
            const auto same = std::find(above.begin(), above.end(), run);
            if (same != above.end()) {
                // An index, since a push_back below may move the rectangles in memory.
                const size_t index = aboveRects[size_t(same - above.begin())];
                rects[index].max.y = float(y1) / size.y;
                hereRects.push_back(index);
                continue;
            }
            const float x0 = float(run.first * tile),
                        x1 = float(std::min((run.second + 1) * tile, texture.width));
            rects.push_back(Rect{glm::vec2(x0, float(y0)) / size, glm::vec2(x1, float(y1)) / size});
            hereRects.push_back(rects.size() - 1);
        }
        std::swap(above, here);
        std::swap(aboveRects, hereRects);
    }
    return rects;
}

const std::vector<SpriteCoverage::Rect>& SpriteCoverage::For(const TexturePtr& texture,
                                                             glm::vec2 drawnPixels) {
    // AnyShown clips at the picture's edges and does not look across to the opposite one, so a
    // repeating picture is turned away.
    if (!texture || texture->repeat || !texture->Valid() ||
        drawnPixels.x < float(texture->width) * kSmallestDrawnShare ||
        drawnPixels.y < float(texture->height) * kSmallestDrawnShare) {
        return none_;
    }
    Entry& entry = entries_[texture.get()];
    // The key is a bare address, which a new texture may take over once the old one is gone; the
    // weak pointer then no longer matches and the entry is redone.
    if (entry.source.lock() != texture || entry.version != texture->version) {
        entry.source = texture;
        entry.version = texture->version;
        entry.rects = Shown(*texture, kTile, kMargin);
        float area = 0.0f;
        for (const Rect& rect : entry.rects) {
            area += (rect.max.x - rect.min.x) * (rect.max.y - rect.min.y);
        }
        // The rectangles do not overlap, so their areas add up to the share shown. The emptied
        // list stays cached until the version changes.
        if (area >= kMostShownShare) {
            entry.rects.clear();
        }
    }
    return entry.rects;
}

}  // namespace engine
