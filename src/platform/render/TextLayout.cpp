/*
 * Turns a UTF-8 string into glyph positions inside a rect. Build runs three steps that depend on
 * each other: DecodeUtf8 fills the code points, BreakLines places glyphs with x counted from the
 * start of their own line, and Align then shifts each line into the rect. Size and line height are
 * set first, because the later steps read them. BestFitSize repeats the whole of Build on a trial
 * layout at shrinking sizes.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Horizontal and vertical share of the free space in front of the text: 0, 0.5 or 1.
glm::vec2 AlignShare(TextAlign align) {
    switch (align) {
        case TextAlign::TopLeft:
            return {0.0f, 0.0f};
        case TextAlign::Top:
            return {0.5f, 0.0f};
        case TextAlign::TopRight:
            return {1.0f, 0.0f};
        case TextAlign::Left:
            return {0.0f, 0.5f};
        case TextAlign::Center:
            return {0.5f, 0.5f};
        case TextAlign::Right:
            return {1.0f, 0.5f};
        case TextAlign::BottomLeft:
            return {0.0f, 1.0f};
        case TextAlign::Bottom:
            return {0.5f, 1.0f};
        case TextAlign::BottomRight:
            return {1.0f, 1.0f};
    }
    return {0.5f, 0.5f};
}

}  // namespace

// The lead byte gives the sequence length and its first bits, and each continuation byte adds six
// more. E2 82 AC starts as 2, becomes 0x82, then 0x20AC. A stray continuation byte matches no lead
// pattern, so its length stays 0 and it is rejected.
void DecodeUtf8(std::string_view utf8, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        // The length test comes before the loop, so a sequence cut off by the end of the string is
        // rejected without reading past it.
        bool valid = length > 0 && i + size_t(length) <= utf8.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not characters.
        static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is refused and its bytes
        // become two replacement characters.
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            out.push_back(code);
            i += size_t(length);
        } else {
            out.push_back(kReplacement);
            // Skip one byte, not the claimed length: in E2 41 the letter A is still read after the
            // replacement.
            ++i;
        }
    }
}

void TextLayout::Build(const GlyphMetrics& metrics, std::string_view text, float fontSize, const UiRect& rect,
                       TextAlign align, bool wrap) {
    size = fontSize;
    lineHeight = fontSize * kLineSpacing;
    DecodeUtf8(text, codepoints_);
    BreakLines(metrics, rect.width, wrap);
    Align(metrics, rect, align);
}

void TextLayout::BreakLines(const GlyphMetrics& metrics, float maxWidth, bool wrap) {
    glyphs.clear();
    lines.clear();
    // A little slack so text measured to exactly the width is not broken by rounding.
    const float limit = maxWidth + 0.01f;
    Line line;
    float x = 0.0f;
    int lastSpace = -1;  // glyph index of the last space on this line
    char32_t previous = 0;

    // Closes the line before endGlyph. The walk back from the end skips trailing spaces, so they
    // do not shift centred or right-aligned text; an empty or all-space line gets width 0 but is
    // still stored.
    auto finishLine = [&](int endGlyph) {
        line.glyphCount = endGlyph - line.firstGlyph;
        float width = 0.0f;
        for (int g = line.firstGlyph + line.glyphCount - 1; g >= line.firstGlyph; --g) {
            if (!IsSpace(glyphs[size_t(g)].codepoint)) {
                width = glyphs[size_t(g)].position.x + metrics.Advance(glyphs[size_t(g)].codepoint, size) -
                        glyphs[size_t(line.firstGlyph)].position.x;
                break;
            }
        }
        line.width = width;
        lines.push_back(line);
    };
    // Moves glyphs [from, end) to a fresh line, starting at x = 0.
    auto startLineAt = [&](int from) {
        line = Line{};
        line.firstGlyph = from;
        x = 0.0f;
        previous = 0;
        for (size_t g = size_t(from); g < glyphs.size(); ++g) {
            if (previous) {
                x += metrics.Kerning(previous, glyphs[g].codepoint, size);
            }
            glyphs[g].position.x = x;
            x += metrics.Advance(glyphs[g].codepoint, size);
            previous = glyphs[g].codepoint;
        }
        lastSpace = -1;
    };

    for (char32_t c : codepoints_) {
        if (c == U'\r') {
            // Dropped, so "\r\n" gives one line break.
            continue;
        }
        if (c == U'\n') {
            finishLine(int(glyphs.size()));
            startLineAt(int(glyphs.size()));
            continue;
        }
        const float kern = previous ? metrics.Kerning(previous, c, size) : 0.0f;
        const float advance = metrics.Advance(c, size);
        // A space never forces a break; it may hang over the edge. With width 30 and advances of
        // 10, "ab cd" puts the space at 20, then c would end at 40, so c opens the second line and
        // the first is 20 wide.
        const bool overflows = wrap && !IsSpace(c) && x + kern + advance > limit;
        // A line must hold a glyph before it can break, so a character wider than the rect gets
        // its own line instead of leaving an empty one above it.
        if (overflows && int(glyphs.size()) > line.firstGlyph) {
            if (lastSpace >= line.firstGlyph) {
                // Break after the last space; the word after it moves down.
                finishLine(lastSpace + 1);
                startLineAt(lastSpace + 1);
            } else {
                // One word wider than the rect: break between its letters.
                finishLine(int(glyphs.size()));
                startLineAt(int(glyphs.size()));
            }
        }
        // Looked up again because a break may have changed `previous` or cleared it.
        const float kernNow = previous ? metrics.Kerning(previous, c, size) : 0.0f;
        x += kernNow;
        glyphs.push_back(Glyph{c, {x, 0.0f}});
        x += advance;
        previous = c;
        if (IsSpace(c)) {
            lastSpace = int(glyphs.size()) - 1;
        }
    }
    // Runs for empty text too, so there is at least one line, and a final newline leaves an empty
    // line after it.
    finishLine(int(glyphs.size()));
}

void TextLayout::Align(const GlyphMetrics& metrics, const UiRect& rect, TextAlign align) {
    const glm::vec2 share = AlignShare(align);
    float widest = 0.0f;
    for (const Line& l : lines) {
        widest = std::max(widest, l.width);
    }
    // The block is as tall as its lines, the last without the gap under it.
    const float height = lines.empty() ? 0.0f : lineHeight * float(lines.size() - 1) + size;
    extent = {widest, height};
    const float top = rect.y + (rect.height - height) * share.y;
    const float ascent = metrics.Ascent(size);
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        l.baseline = top + lineHeight * float(i) + ascent;
        // Text wider than the rect makes the free space negative: a centred line then sticks out
        // equally on both sides.
        const float left = rect.x + (rect.width - l.width) * share.x;
        l.left = left;
        for (int g = l.firstGlyph; g < l.firstGlyph + l.glyphCount; ++g) {
            // Adds to the line-relative position, so this may run only once after each BreakLines.
            glyphs[size_t(g)].position += glm::vec2(left, l.baseline);
        }
    }
}

// From size 20 the step is 1, so 20 down to 11 are tried and 10 is returned without a trial.
// `trial` holds the last size tried, which need not be the one returned, so the caller still has
// to Build its own layout.
float TextLayout::BestFitSize(const GlyphMetrics& metrics, std::string_view text, float fontSize,
                              const UiRect& rect, bool wrap, TextLayout& trial) {
    const float smallest = fontSize * 0.5f;
    for (float s = fontSize; s > smallest; s -= std::max(fontSize * 0.05f, 0.5f)) {
        trial.Build(metrics, text, s, rect, TextAlign::TopLeft, wrap);
        if (trial.extent.x <= rect.width + 0.01f && trial.extent.y <= rect.height + 0.01f) {
            return s;
        }
    }
    return smallest;
}

}  // namespace engine
