/*
 * Computes the outlines of UI shapes as triangles appended to a caller's list, so several shapes
 * can share one vector. AppendFill clamps the amount and picks a strip, the whole rect or a pie
 * slice. Slices are worked out by angle on a square with y up, then stretched onto the rect with y
 * down.
 */
#include "platform/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::ui_geometry {

namespace {

// The point where a ray from the centre of the square [-1,1]^2 at `angle` (radians,
// counter-clockwise from +x, y up) leaves it.
glm::vec2 SquareEdge(float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // Dividing by the larger component pushes the unit vector out to the edge: 45 degrees gives
    // (0.71, 0.71) / 0.71 = (1, 1). That component is at least about 0.7, so it is never zero.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

// Square space (y up) to the rect (y down).
glm::vec2 ToRect(const UiRect& rect, glm::vec2 p) {
    return {rect.x + (p.x + 1.0f) * 0.5f * rect.width, rect.y + (1.0f - p.y) * 0.5f * rect.height};
}

void AppendQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, std::vector<glm::vec2>& out) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a radial fill starts: 0 bottom, 1 right, 2 top, 3 left.
float OriginAngle(int origin) {
    switch (origin) {
        case 0:
            return -glm::half_pi<float>();
        case 1:
            return 0.0f;
        case 3:
            return glm::pi<float>();
        // Origin 2 and unlisted values start at the top.
        default:
            return glm::half_pi<float>();
    }
}

// Makes a fan around the centre with one triangle up to each corner passed and a last one to the
// end angle. A clockwise quarter from the top runs from 90 to 0 degrees: one triangle to the
// corner at 45, one on to the right edge's middle.
void AppendRadial(const UiRect& rect, int origin, bool clockwise, float amount, std::vector<glm::vec2>& out) {
    const float start = OriginAngle(origin);
    const float sweep = amount * glm::two_pi<float>() * (clockwise ? -1.0f : 1.0f);
    const float end = start + sweep;
    const glm::vec2 centre = ToRect(rect, {0.0f, 0.0f});
    // Corners sit at odd multiples of 45 degrees; the slice's outline must turn at each.
    const float quarter = glm::half_pi<float>();
    const float eighth = glm::quarter_pi<float>();
    float previousAngle = start;
    glm::vec2 previous = ToRect(rect, SquareEdge(start));
    auto stepTo = [&](float angle) {
        const glm::vec2 next = ToRect(rect, SquareEdge(angle));
        out.insert(out.end(), {centre, previous, next});
        previous = next;
        previousAngle = angle;
    };
    if (clockwise) {
        // The nearest corner at or below the start. One lying on the start itself is skipped, as
        // it would give a triangle without area.
        float corner = std::floor((start - eighth) / quarter) * quarter + eighth;
        if (corner >= start - 1e-5f) {
            corner -= quarter;
        }
        for (; corner > end + 1e-5f; corner -= quarter) {
            stepTo(corner);
        }
    } else {
        // The mirror case, searching upwards: from the bottom at -90 degrees the first corner is
        // -45.
        float corner = std::ceil((start - eighth) / quarter) * quarter + eighth;
        if (corner <= start + 1e-5f) {
            corner += quarter;
        }
        for (; corner < end - 1e-5f; corner += quarter) {
            stepTo(corner);
        }
    }
    // The loops stop just short of `end`, so a slice ending on a corner, such as 0.125 from the
    // top, gets that corner here and no sliver beside it.
    if (std::abs(end - previousAngle) > 1e-6f) {
        stepTo(end);
    }
}

}  // namespace

void AppendRect(const UiRect& rect, std::vector<glm::vec2>& out) {
    AppendQuad(rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}, out);
}

void AppendFill(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount,
                std::vector<glm::vec2>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return;
    }
    switch (method) {
        case FillMethod::Horizontal: {
            const float w = rect.width * amount;
            // Origin 1 fills from the right, other values from the left.
            const float x = origin == 1 ? rect.x + rect.width - w : rect.x;
            AppendRect(UiRect{x, rect.y, w, rect.height}, out);
            return;
        }
        case FillMethod::Vertical: {
            const float h = rect.height * amount;
            // Here origin 1 fills from the top. Otherwise a quarter of a rect at y 10, 100 high,
            // starts at y 85.
            const float y = origin == 1 ? rect.y : rect.y + rect.height - h;
            AppendRect(UiRect{rect.x, y, rect.width, h}, out);
            return;
        }
        case FillMethod::Radial360:
            if (amount >= 1.0f) {
                AppendRect(rect, out);
            } else {
                AppendRadial(rect, origin, clockwise, amount, out);
            }
            return;
    }
}

UiRect FitAspect(const UiRect& rect, float spriteAspect) {
    // Without a positive aspect and size the divisions below have no meaning, so the rect comes
    // back as it was.
    if (spriteAspect <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    UiRect fitted = rect;
    // A rect wider than the sprite keeps its height: aspect 1 in 200 x 100 gives 100 x 100, moved
    // right by 50.
    if (rect.width / rect.height > spriteAspect) {
        fitted.width = rect.height * spriteAspect;
        fitted.x = rect.x + (rect.width - fitted.width) * 0.5f;
    } else {
        fitted.height = rect.width / spriteAspect;
        fitted.y = rect.y + (rect.height - fitted.height) * 0.5f;
    }
    return fitted;
}

// Half the cross product of two edges per triangle. Counter-clockwise radial slices come out
// negative, and leftover points short of a triangle are ignored.
float Area(const std::vector<glm::vec2>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        area += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace engine::ui_geometry
