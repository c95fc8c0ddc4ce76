#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace engine {

// Widths of characters at a font size: the font, or a fixed-width stand-in in tests.
class GlyphMetrics {
  public:
    virtual ~GlyphMetrics() = default;
    // Horizontal advance of a code point, in the units of `size` (a line's height).
    virtual float Advance(char32_t codepoint, float size) const = 0;
    // Extra advance between a pair (negative pulls them together).
    virtual float Kerning(char32_t, char32_t, float) const { return 0.0f; }
    // Baseline's distance below the top of a line.
    virtual float Ascent(float size) const { return size * 0.8f; }
};

// Bytes to code points; a broken sequence reads as U+FFFD and decoding goes on
// with the next byte, so a bad name never hides the rest of a label.
void DecodeUtf8(std::string_view utf8, std::vector<char32_t>& out);

// Where each character of a label goes: lines broken at spaces to fit the width (a
// word wider than the whole width breaks between letters), explicit newlines kept,
// and the block aligned in its rect. Positions are in the rect's units, y down.
struct TextLayout {
    struct Glyph {
        char32_t codepoint;
        glm::vec2 position;  // left end of the glyph on its baseline
    };
    struct Line {
        int firstGlyph = 0;
        int glyphCount = 0;
        float width = 0.0f;  // without trailing spaces
        float baseline = 0.0f;
        float left = 0.0f;  // where the aligned line starts
    };

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    float size = 0.0f;
    float lineHeight = 0.0f;
    glm::vec2 extent{0.0f};  // widest line, height of all lines

    // A line is this many times the font size apart from the next.
    static constexpr float kLineSpacing = 1.15f;

    // Lays out `text` at `size` inside `rect`. Reuses the vectors' storage.
    void Build(const GlyphMetrics& metrics, std::string_view text, float size, const UiRect& rect,
               TextAlign align, bool wrap);
    // The largest size from `size` down to half of it at which the text fits the rect
    // (the smallest tried when none does).
    // `scratch` is laid out over and over (a member of the caller, so a frame allocates nothing).
    static float BestFitSize(const GlyphMetrics& metrics, std::string_view text, float size,
                             const UiRect& rect, bool wrap, TextLayout& scratch);
    static float BestFitSize(const GlyphMetrics& metrics, std::string_view text, float size,
                             const UiRect& rect, bool wrap) {
        TextLayout scratch;
        return BestFitSize(metrics, text, size, rect, wrap, scratch);
    }

  private:
    void BreakLines(const GlyphMetrics& metrics, float maxWidth, bool wrap);
    void Align(const GlyphMetrics& metrics, const UiRect& rect, TextAlign align);
    // Scratch for the decoded text. Cleared when: every Build.
    std::vector<char32_t> codepoints_;
};

}  // namespace engine
