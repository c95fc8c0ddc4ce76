#pragma once

#include <string>
#include <vector>

namespace engine {

class Font;

// Signed-distance images of glyphs, made ahead on threads of their own while a window opens: one
// takes a few hundred microseconds to make, and the first screens need a hundred or more. What
// was not made ahead is made where it is asked for; either way the pixels are the same.
class GlyphImages {
  public:
    struct Image {
        std::vector<unsigned char> pixels;  // width x height, 128 on the outline
        int width = 0;
        int height = 0;
        int xoff = 0;  // from the pen on the baseline to the top-left, in reference pixels
        int yoff = 0;
    };

    // Starts making the printable ASCII letters of each font file, a thread per file. A file
    // already started, or one that does not load, is left alone (the window says what is wrong).
    static void MakeAhead(const std::vector<std::string>& fontPaths);
    // The image of a code point of the font (empty for a blank or a glyph the face lacks): taken
    // from those made ahead, waited for if it is being made, else made now.
    static Image Get(const Font& font, char32_t codepoint);
    // Made with the atlas's reference size and padding.
    static Image MakeNow(const Font& font, char32_t codepoint);
};

}  // namespace engine
