#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

// How much of a filled image is drawn.
enum class FillMethod {
    Horizontal,  // origin 0: from the left, 1: from the right
    Vertical,    // origin 0: from the bottom, 1: from the top
    Radial360,   // origin 0: bottom, 1: right, 2: top, 3: left; clockwise or not
};

// A rectangle of colour, or of a named sprite from the game's sprite set
// (made by the renderer from code; an unknown name draws a plain rect).
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 2;
    bool fillClockwise = true;
    // Keeps the sprite's shape inside the rect instead of stretching it.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1, like the rings and meters that drain it expect.
    void SetFillAmount(float amount);

  private:
    // Cleared when: never; the owner sets it.
    std::string sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
