/*
 * Multiplies the graphic's own colour by the tint its control sets.
 */
#include "platform/ui/Graphic.h"

namespace engine {

Color Graphic::DrawColor() const {
    return color * tint;
}

}  // namespace engine
