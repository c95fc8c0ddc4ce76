#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace engine {

// The shapes the UI renderer fills, as triangle lists (three points each, y down).
namespace ui_geometry {

// The part of `rect` a filled image shows: a strip for the horizontal and vertical
// fills, a pie slice swept around the centre for the radial one (the rings and
// countdown dials). Sweeps are linear in angle, with the rect treated as a square
// stretched to its shape, so 0.125 reaches a corner. Appends to `out`.
void AppendFill(const UiRect& rect, FillMethod method, int origin, bool clockwise, float amount,
                std::vector<glm::vec2>& out);

// The whole rect as two triangles. Appends to `out`.
void AppendRect(const UiRect& rect, std::vector<glm::vec2>& out);

// The largest rect of the sprite's shape centred in `rect` (keeps a picture's aspect).
UiRect FitAspect(const UiRect& rect, float spriteAspect);

// Signed area of a triangle list (positive when the triangles run clockwise on screen).
float Area(const std::vector<glm::vec2>& triangles);

}  // namespace ui_geometry

}  // namespace engine
