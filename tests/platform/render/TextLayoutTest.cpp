/*
 * Checks how text becomes placed lines and glyphs, first with made-up metrics and then with real
 * fonts. The layout tests feed Build or BestFitSize a font whose advances are simple multiples of
 * the size, so the expected widths and positions can be worked out by hand. The decoding test
 * covers the step from UTF-8 bytes to code points. The Font tests load the installed font files,
 * so they depend on the machine they run on, and go on to the atlas that holds the drawn glyphs.
 */
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/render/Font.h"

using engine::TextAlign;
using engine::TextLayout;
using engine::UiRect;

namespace {

// Every character half as wide as the font is tall; the baseline at 80% of it.
class FixedWidth final : public engine::GlyphMetrics {
  public:
    // The character is ignored: at size 20 each one advances 10, so a line's width is its
    // character count times 10.
    float Advance(char32_t, float size) const override { return size * 0.5f; }
};

// Rebuilds the text of each line from its range in the shared glyph array, so the tests see what
// was laid out and not the input. The cast to char keeps ASCII only, which is all the cases use.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) {
        std::string text;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            text += char(layout.glyphs[size_t(g)].codepoint);
        }
        lines.push_back(text);
    }
    return lines;
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsWiderThanTheRect) {
    const FixedWidth metrics;
    TextLayout layout;
    struct Case {
        const char* text;
        float width;  // characters of 10 units at size 20
        bool wrap;
        std::vector<std::string> lines;
    };
    // A space at a break stays on the line it ends but does not count against the width: at 75,
    // "aaa bbb" takes 70 and fits, though its trailing space would reach 80. At 65 it no longer
    // fits, and each word gets a line. A newline ends a line and leaves no glyph, and empty text
    // still yields one empty line.
    const Case cases[] = {
        {"Time Over.", 100, true, {"Time Over."}},
        {"Cash earned : 200", 120, true, {"Cash earned ", ": 200"}},
        {"aaa bbb ccc", 75, true, {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc", 65, true, {"aaa ", "bbb ", "ccc"}},
        {"Headshot!!!", 50, true, {"Heads", "hot!!", "!"}},
        {"no wrap here", 30, false, {"no wrap here"}},
        {"line one\nline two", 500, true, {"line one", "line two"}},
        {"", 100, true, {""}},
    };
    for (const Case& c : cases) {
        // The same layout is built again for each case, so Build has to drop the lines and glyphs
        // of the one before.
        layout.Build(metrics, c.text, 20, UiRect{0, 0, c.width, 400}, TextAlign::TopLeft, c.wrap);
        EXPECT_EQ(Lines(layout), c.lines) << '"' << c.text << '"';
    }
}

// The five glyphs advance 50 in all, but the line counts as 20 wide. It therefore starts at 200 -
// 20 = 180; counting the spaces would put it at 150.
TEST(TextLayout, TrailingSpacesDoNotCountInALinesWidth) {
    const FixedWidth metrics;
    TextLayout layout;
    layout.Build(metrics, "ab   ", 20, UiRect{0, 0, 200, 50}, TextAlign::Right, true);
    EXPECT_FLOAT_EQ(layout.lines[0].width, 20);
    EXPECT_FLOAT_EQ(layout.glyphs[0].position.x, 180);  // right-aligned by its visible letters
}

TEST(TextLayout, AlignsTheBlockInItsRect) {
    const FixedWidth metrics;
    TextLayout layout;
    const UiRect rect{100, 50, 200, 100};  // "abcd" at 20: 40 wide, 20 tall
    struct Case {
        TextAlign align;
        glm::vec2 firstGlyph;  // left end on the baseline
    };
    // The baseline lies 0.8 * 20 = 16 under the line's top. Centring leaves (200 - 40) / 2 = 80 at
    // the left and (100 - 20) / 2 = 40 above; the bottom right takes the whole 160 and 80.
    const Case cases[] = {
        {TextAlign::TopLeft, {100, 50 + 16}},
        {TextAlign::Center, {100 + 80, 50 + 40 + 16}},
        {TextAlign::BottomRight, {100 + 160, 50 + 80 + 16}},
        {TextAlign::Top, {100 + 80, 50 + 16}},
    };
    for (const Case& c : cases) {
        layout.Build(metrics, "abcd", 20, rect, c.align, true);
        EXPECT_FLOAT_EQ(layout.glyphs[0].position.x, c.firstGlyph.x) << int(c.align);
        EXPECT_FLOAT_EQ(layout.glyphs[0].position.y, c.firstGlyph.y) << int(c.align);
    }
    // Two centred lines of different widths each sit in the middle.
    layout.Build(metrics, "ab\nabcd", 20, rect, TextAlign::Center, true);
    EXPECT_FLOAT_EQ(layout.lines[0].left, 100 + 90);
    EXPECT_FLOAT_EQ(layout.lines[1].left, 100 + 80);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline - layout.lines[0].baseline, 20 * TextLayout::kLineSpacing);
}

TEST(TextLayout, BestFitShrinksToFitButNotBelowHalf) {
    const FixedWidth metrics;
    // 10 characters at 40 are 200 wide: a 100-wide one-line rect needs 20.
    EXPECT_NEAR(TextLayout::BestFitSize(metrics, "0123456789", 40, UiRect{0, 0, 100, 40}, false), 20, 0.01f);
    EXPECT_FLOAT_EQ(TextLayout::BestFitSize(metrics, "0123456789", 40, UiRect{0, 0, 400, 40}, false), 40);
    // Fitting 10 units across would take size 2, but the result stops at half of the 40 asked for,
    // so the text overflows such a rect.
    EXPECT_FLOAT_EQ(TextLayout::BestFitSize(metrics, "0123456789", 40, UiRect{0, 0, 10, 10}, false), 20);
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    std::vector<char32_t> out;
    engine::DecodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAF", out);  // A é € 🎯
    EXPECT_EQ(out, (std::vector<char32_t>{U'A', 0xE9, 0x20AC, 0x1F3AF}));
    // The literal is split because a hex escape takes every hex digit after it: "\xFFb" would read
    // the b as part of the number. The vector still holds the previous result here, so decoding
    // has to replace its contents and not append.
    engine::DecodeUtf8(
        "a\xFF"
        "b\xC3",
        out);  // a stray byte, a sequence cut short
    EXPECT_EQ(out, (std::vector<char32_t>{U'a', 0xFFFD, U'b', 0xFFFD}));
    // Both bytes are refused separately, which gives two replacement characters and not one.
    engine::DecodeUtf8("\xC0\xAF", out);  // an overlong '/' is not a slash
    EXPECT_EQ(out, (std::vector<char32_t>{0xFFFD, 0xFFFD}));
}

TEST(Font, TheGameFontLoadsAndMeasuresProportionally) {
    engine::FontSet fonts;
    // Load reports success as an empty string, and the test stops here otherwise, since the rest
    // needs the fonts.
    ASSERT_EQ(fonts.Load(), "");
    const engine::Font& regular = fonts.Get(false);
    EXPECT_GT(regular.Advance(U'W', 20), regular.Advance(U'i', 20) * 2);
    EXPECT_NEAR(regular.Advance(U'W', 40), regular.Advance(U'W', 20) * 2, 1e-4f);
    // Index 0 is the glyph a TrueType font shows for characters it lacks, so a higher one means
    // the accented letter is there.
    EXPECT_GT(regular.GlyphIndex(U'é'), 0);
    EXPECT_GT(fonts.Get(true).Advance(U'a', 20), regular.Advance(U'a', 20));

    engine::GlyphAtlas atlas;
    const auto w = atlas.Find(regular, U'W');
    EXPECT_GT(w.size.x, 0.5f);
    EXPECT_GT(w.uvMax.x, w.uvMin.x);
    EXPECT_EQ(atlas.Find(regular, U' ').size, glm::vec2(0.0f));
    // Read after W and the space have been looked up. Finding W again must leave the version as it
    // is, or a repeated letter would count as a change to the atlas.
    const uint64_t version = atlas.version();
    EXPECT_EQ(atlas.Find(regular, U'W').uvMin, w.uvMin) << "a glyph is made once";
    EXPECT_EQ(atlas.version(), version);
}

TEST(Font, AMissingFontNamesThePackageToInstall) {
    engine::FontSet fonts;
    const std::string error = fonts.Load("/nonexistent/DejaVuSans.ttf", "/nonexistent/DejaVuSans-Bold.ttf");
    EXPECT_NE(error.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}
