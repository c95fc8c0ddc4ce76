#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

// A label. UTF-8 text drawn in its rect with the game's font.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }  // labels never hide the control under them
    explicit Text(std::string text) : text_(std::move(text)) { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 28.0f;  // canvas units, the height of a line
    TextAlign alignment = TextAlign::Center;
    bool bold = false;
    // Long lines break at spaces to fit the rect's width.
    bool wrap = true;
    // Shrinks the font (down to half) rather than overflow the rect.
    bool bestFit = false;
    // A dark outline keeps text readable over the 3D view.
    bool outline = false;
    Color outlineColor = Color{0.0f, 0.0f, 0.0f, 0.75f};
    // A plate behind each line, as wide as the line (clear: none): text that must read over any
    // sky, however pale, gets a dark one.
    Color backing = colors::kClear;

  private:
    // Cleared when: never; screens rewrite it.
    std::string text_;
};

}  // namespace engine
