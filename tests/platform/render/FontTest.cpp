// The web build's cut faces, and how a text asks for the whole ones.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/AppStatics.h"
#include "platform/render/Font.h"
#include "platform/render/GlyphImages.h"

namespace {

using engine::Font;
using engine::FontSet;

TEST(FontSet, ALetterTheFaceLacksIsReportedOnceAndOnlyIfItWouldDrawSomething) {
    engine::AppStatics::ResetAll();
    FontSet fonts;
    ASSERT_EQ(fonts.Load(), "");
    std::vector<char32_t> reported;
    FontSet::SetMissingLetterHandler([&](char32_t codepoint) { reported.push_back(codepoint); });
    engine::GlyphAtlas atlas;
    // A letter the face has, a space, a soft hyphen, a direction isolate and a byte-order mark
    // draw nothing missing; the CJK letter is not in DejaVu Sans.
    for (const char32_t codepoint :
         {U'A', U' ', U'\u00ad', U'\u2066', U'\ufeff', U'\u4e2d', U'\u4e2d', U'A'}) {
        atlas.Find(fonts.Get(false), codepoint);
    }
    EXPECT_EQ(reported, std::vector<char32_t>{U'\u4e2d'});
    atlas.Find(fonts.Get(true), U'\u4e2d');
    EXPECT_EQ(reported.size(), 2u) << "each face asks for its own letters";

    engine::AppStatics::ResetAll();
    atlas.Clear();
    atlas.Find(fonts.Get(false), U'\u4e2d');
    EXPECT_EQ(reported.size(), 2u) << "a new launch starts with no handler";
}

// The web page ships faces cut by scripts/subset-fonts. Every letter of the game's own texts must
// lay out and draw exactly as from the whole face, or a screen would look different in the browser.
TEST(FontSet, TheCutFacesLayOutAndDrawTheGamesLettersAsTheWholeFacesDo) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "sniper-cut-fonts-test";
    std::filesystem::remove_all(out);
    const std::string fontDir = std::filesystem::path(FontSet::kRegularPath).parent_path();
    const std::string command = std::string(SNIPER_SOURCE_DIR) + "/scripts/subset-fonts '" + out.string() +
                                "' '" + fontDir + "' '" + SNIPER_SOURCE_DIR + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    FontSet whole, cut;
    ASSERT_EQ(whole.Load(), "");
    ASSERT_EQ(cut.Load((out / "DejaVuSans.ttf").string(), (out / "DejaVuSans-Bold.ttf").string()), "");
    const std::u32string letters =
        U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 "
        U".,:;!?%()+-/'\"\u00e9\u00fc\u00df\u2019\u2014";
    for (const bool bold : {false, true}) {
        const Font& w = whole.Get(bold);
        const Font& c = cut.Get(bold);
        for (const char32_t a : letters) {
            SCOPED_TRACE(std::string(bold ? "bold " : "regular ") + std::to_string(unsigned(a)));
            EXPECT_NE(c.GlyphIndex(a), 0);
            EXPECT_FLOAT_EQ(c.Advance(a, 40.0f), w.Advance(a, 40.0f));
            EXPECT_FLOAT_EQ(c.Ascent(40.0f), w.Ascent(40.0f));
            const engine::GlyphImages::Image fromCut = engine::GlyphImages::MakeNow(c, a);
            const engine::GlyphImages::Image fromWhole = engine::GlyphImages::MakeNow(w, a);
            EXPECT_TRUE(fromCut.pixels == fromWhole.pixels && fromCut.xoff == fromWhole.xoff &&
                        fromCut.yoff == fromWhole.yoff);
            for (const char32_t b : std::u32string(U"AVTWYaoy.,")) {
                EXPECT_FLOAT_EQ(c.Kerning(a, b, 40.0f), w.Kerning(a, b, 40.0f)) << unsigned(b);
            }
        }
        EXPECT_EQ(c.GlyphIndex(U'\u03a9'), 0)
            << "Greek is not among the game's letters: the cut face lacks it";
        EXPECT_NE(w.GlyphIndex(U'\u03a9'), 0);
    }
    std::filesystem::remove_all(out);
}

}  // namespace
