/*
 * Paints UI pictures from formulas and hands them out by name. Find looks through entries_ first
 * and turns to MakeBuiltIn only for a name not there, so a picture given to Register takes the
 * place of a built-in one of the same name. MakeBuiltIn picks a shape function and passes it to
 * Paint, which samples it and stores the coverage as alpha. The painting happens inside the first
 * Find for a name, and later calls reuse the stored picture.
 */
#include "platform/render/SpriteSet.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

using Shape = std::function<float(glm::vec2)>;  // coverage 0..1 at a point of [-1,1]^2, y up

// Renders a white picture whose alpha is the shape's coverage, with 4x4 samples per pixel.
TexturePtr Paint(const std::string& name, int size, const Shape& shape, glm::u8vec3 rgb = glm::u8vec3(255)) {
    auto texture = std::make_shared<Texture>(name, size, size, glm::u8vec4(rgb, 0));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of a 4x4 grid in the texel. Row 0 is the top
                    // while shapes count y upward, hence the flip. In a 64-texel picture the first
                    // x is 0.125 / 64 * 2 - 1, about -0.996.
                    const glm::vec2 p((float(x) + (float(sx) + 0.5f) / 4.0f) / float(size) * 2.0f - 1.0f,
                                      1.0f - (float(y) + (float(sy) + 0.5f) / 4.0f) / float(size) * 2.0f);
                    sum += std::clamp(shape(p), 0.0f, 1.0f);
                }
            }
            texture->SetPixel(x, y, glm::u8vec4(rgb, uint8_t(std::lround(sum / 16.0f * 255.0f))));
        }
    }
    return texture;
}

float Inside(bool inside) {
    return inside ? 1.0f : 0.0f;
}

// Distance from p to the stroke from a to b: h is how far along p projects, held to 0..1 so the
// ends come out round. The two points must differ, as the squared length divides.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

// Inside a convex polygon given counter-clockwise.
bool InPolygon(glm::vec2 p, const std::vector<glm::vec2>& corners) {
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
        // A negative cross product puts p to the right of the edge, so outside; a point on an edge
        // counts as inside. Clockwise corners would turn the interior away.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0f) {
            return false;
        }
    }
    return true;
}

// Inside any closed outline (even-odd rule).
bool InOutline(glm::vec2 p, const std::vector<glm::vec2>& outline) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 a = outline[i], b = outline[j];
        // Counts edges that cross p's height to the right of p. The first test also rules out
        // level edges, so the division does not meet zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// The lens's dark frame: opaque past its rim, shading off inside it.
float ScopeRimShade(glm::vec2 p) {
    const float r = glm::length(p);
    if (r > 0.97f) {
        return 1.0f;
    }
    // Rises from 0 at 0.85 to 0.6 at 0.97, where the opaque frame takes over: r = 0.91 gives 0.5 *
    // 0.6 = 0.3.
    return std::clamp((r - 0.85f) / 0.12f, 0.0f, 1.0f) * 0.6f;
}

// Cross hairs about 1.5 px wide on a 720-line lens, so they never hide a far head, thicker toward
// the rim, and mil dots on them.
float ReticleCoverage(glm::vec2 p) {
    if (glm::length(p) > 0.97f) {
        return 0.0f;
    }
    // At 512 texels the thin hair catches two of the four samples across each of the two middle
    // texels, so both get alpha 128 (8 / 16 * 255, rounded).
    const float thin = 0.0021f, thick = 0.018f;
    const bool hair = (std::abs(p.x) < thin || std::abs(p.y) < thin);
    const bool post =
        (std::abs(p.x) < thick && std::abs(p.y) > 0.55f) || (std::abs(p.y) < thick && std::abs(p.x) > 0.55f);
    bool dot = false;
    for (int i = 1; i <= 4; ++i) {
        const float at = 0.11f * float(i);
        dot = dot || glm::length(glm::vec2(std::abs(p.x) - at, p.y)) < 0.012f ||
              glm::length(glm::vec2(p.x, std::abs(p.y) - at)) < 0.012f;
    }
    return Inside(hair || post || dot);
}

constexpr glm::u8vec3 kScopeBlack(8, 8, 8);

TexturePtr MakeBuiltIn(std::string_view name) {
    const std::string n(name);
    if (name == "Circle") {
        return Paint(n, 128, [](glm::vec2 p) { return Inside(glm::length(p) <= 0.98f); });
    }
    if (name == "Ring") {
        return Paint(n, 128, [](glm::vec2 p) {
            const float r = glm::length(p);
            return Inside(r <= 0.98f && r >= 0.72f);
        });
    }
    if (name == "RingThin") {
        return Paint(n, 128, [](glm::vec2 p) {
            const float r = glm::length(p);
            return Inside(r <= 0.98f && r >= 0.88f);
        });
    }
    if (name == "Knob") {
        return Paint(n, 64, [](glm::vec2 p) {
            const float r = glm::length(p);
            // The rim starts at 0.45, well below the solid disc, and fades to 0 at r = 0.98.
            return r <= 0.8f ? 1.0f : std::max(0.0f, 1.0f - (r - 0.8f) / 0.18f) * 0.45f;
        });
    }
    if (name == "Crosshair") {
        return Paint(n, 128, [](glm::vec2 p) {
            const float r = glm::length(p);
            const bool ring = r <= 0.62f && r >= 0.56f;
            const bool arms = (std::abs(p.x) < 0.025f && std::abs(p.y) > 0.18f && std::abs(p.y) < 0.95f) ||
                              (std::abs(p.y) < 0.025f && std::abs(p.x) > 0.18f && std::abs(p.x) < 0.95f);
            return Inside(ring || arms || r < 0.04f);
        });
    }
    // The reticle wins over the rim's shade wherever it has coverage. At 512 x 512 texels and 16
    // samples each, this calls the shape about 4.2 million times.
    if (name == "Scope") {
        return Paint(
            n, 512, [](glm::vec2 p) { return ReticleCoverage(p) > 0.0f ? 1.0f : ScopeRimShade(p); },
            kScopeBlack);
    }
    if (name == "ScopeRim") {
        return Paint(n, 512, ScopeRimShade, kScopeBlack);
    }
    if (name == "Reticle") {
        return Paint(n, 512, ReticleCoverage, kScopeBlack);
    }
    if (name == "Tick") {
        return Paint(n, 64, [](glm::vec2 p) {
            return Inside(Segment(p, {-0.6f, 0.0f}, {-0.15f, -0.5f}) < 0.14f ||
                          Segment(p, {-0.15f, -0.5f}, {0.65f, 0.55f}) < 0.14f);
        });
    }
    if (name == "Arrow") {
        return Paint(n, 64, [](glm::vec2 p) {
            return Inside(Segment(p, {-0.3f, 0.6f}, {0.3f, 0.0f}) < 0.13f ||
                          Segment(p, {0.3f, 0.0f}, {-0.3f, -0.6f}) < 0.13f);
        });
    }
    if (name == "Play") {
        return Paint(n, 64, [](glm::vec2 p) {
            return Inside(InPolygon(p, {{-0.5f, -0.7f}, {0.7f, 0.0f}, {-0.5f, 0.7f}}));
        });
    }
    if (name == "Pause") {
        return Paint(n, 64, [](glm::vec2 p) {
            return Inside(std::abs(p.y) < 0.7f &&
                          ((p.x > -0.55f && p.x < -0.15f) || (p.x > 0.15f && p.x < 0.55f)));
        });
    }
    if (name == "Star") {
        std::vector<glm::vec2> outline;
        for (int i = 0; i < 10; ++i) {
            // Ten corners 36 degrees apart, starting at the top and alternating between tip and
            // notch. The outline is not convex, so InPolygon would not do.
            const float angle = glm::half_pi<float>() + float(i) * glm::pi<float>() / 5.0f;
            const float radius = i % 2 == 0 ? 0.97f : 0.4f;
            outline.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius);
        }
        return Paint(n, 128, [outline](glm::vec2 p) { return Inside(InOutline(p, outline)); });
    }
    if (name == "Coin") {
        return Paint(
            n, 128,
            [](glm::vec2 p) {
                const float r = glm::length(p);
                return Inside(r <= 0.96f && !(r > 0.7f && r < 0.78f));
            },
            glm::u8vec3(255, 206, 70));
    }
    if (name == "Lock") {
        return Paint(n, 64, [](glm::vec2 p) {
            const bool body = std::abs(p.x) < 0.62f && p.y > -0.85f && p.y < 0.1f;
            // Below y = 0.3 only the distance from the middle counts, which gives straight legs;
            // above it the same band bends into a half ring. The legs start at 0.05, inside the
            // body, so no gap shows.
            const float shackle = glm::length(glm::vec2(p.x, std::max(p.y - 0.3f, 0.0f)));
            const bool loop = p.y > 0.05f && shackle < 0.48f && shackle > 0.3f;
            return Inside(body || loop);
        });
    }
    if (name == "Gradient") {
        return Paint(n, 64, [](glm::vec2 p) { return (1.0f - p.y) * 0.5f; });
    }
    if (name == "Vignette") {
        // Darkening starts at 0.55 and is full at 1.15, so the middle of each side reaches 0.75
        // and the corners, at about 1.41, are fully black.
        return Paint(
            n, 128, [](glm::vec2 p) { return std::clamp((glm::length(p) - 0.55f) / 0.6f, 0.0f, 1.0f); },
            glm::u8vec3(0));
    }
    return nullptr;
}

// Keep in step with the names MakeBuiltIn tests: IsBuiltIn reads only this list, while Find paints
// whatever MakeBuiltIn knows.
constexpr std::string_view kBuiltIn[] = {"Circle",   "Ring",    "RingThin", "Knob",     "Crosshair", "Scope",
                                         "ScopeRim", "Reticle", "Tick",     "Arrow",    "Play",      "Pause",
                                         "Star",     "Coin",    "Lock",     "Gradient", "Vignette"};

}  // namespace

bool SpriteSet::IsBuiltIn(std::string_view name) {
    return std::find(std::begin(kBuiltIn), std::end(kBuiltIn), name) != std::end(kBuiltIn);
}

// The reference may point into entries_, so copy the pointer to keep it past a later Find or
// Register, which can grow the vector and move its entries.
const TexturePtr& SpriteSet::Find(std::string_view name) {
    if (name.empty()) {
        return none_;
    }
    for (const Entry& entry : entries_) {
        if (entry.name == name) {
            return entry.texture;
        }
    }
    if (TexturePtr made = MakeBuiltIn(name)) {
        // SpriteCoverage::For gives no rectangles for a repeating picture, so this lets the mostly
        // clear ones be drawn in parts.
        made->repeat = false;
        entries_.push_back(Entry{std::string(name), std::move(made)});
        return entries_.back().texture;
    }
    return none_;
}

// A known name has its picture replaced in place, so names stay unique. A null texture is stored
// as well, and Find then returns null even for a built-in name.
void SpriteSet::Register(std::string name, TexturePtr texture) {
    for (Entry& entry : entries_) {
        if (entry.name == name) {
            entry.texture = std::move(texture);
            return;
        }
    }
    entries_.push_back(Entry{std::move(name), std::move(texture)});
}

}  // namespace engine
