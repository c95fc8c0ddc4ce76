// Letters made ahead on their own threads are the letters the atlas would have made itself.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/GlyphImages.h"

namespace {

using engine::GlyphImages;

void ExpectSameImage(const GlyphImages::Image& got, const GlyphImages::Image& made, const std::string& what) {
    EXPECT_EQ(got.width, made.width) << what;
    EXPECT_EQ(got.height, made.height) << what;
    EXPECT_EQ(got.xoff, made.xoff) << what;
    EXPECT_EQ(got.yoff, made.yoff) << what;
    EXPECT_TRUE(got.pixels == made.pixels) << what;
}

TEST(GlyphImages, LettersMadeAheadMatchThoseMadeOnTheSpotWhileTheMakersRun) {
    engine::FontSet fonts;
    ASSERT_EQ(fonts.Load(), "");
    GlyphImages::MakeAhead({engine::FontSet::kRegularPath, engine::FontSet::kBoldPath});
    GlyphImages::MakeAhead({engine::FontSet::kRegularPath});  // a second window starts nothing more
    // Asked for at once, in an order the makers do not follow: some are ready, some being made,
    // some not started (and then made here, and skipped by the makers).
    for (const bool bold : {true, false}) {
        const engine::Font& font = fonts.Get(bold);
        for (const char32_t codepoint : {U'~', U'S', U' ', U'0', U'%', U'a', U'\u00e9', U'\u4e00'}) {
            const std::string what = std::string(bold ? "bold " : "regular ") + std::to_string(codepoint);
            ExpectSameImage(GlyphImages::Get(font, codepoint), GlyphImages::MakeNow(font, codepoint), what);
        }
    }
    const engine::Font& font = fonts.Get(false);
    EXPECT_TRUE(GlyphImages::Get(font, U' ').pixels.empty()) << "a blank has no image";
    EXPECT_FALSE(GlyphImages::Get(font, U'S').pixels.empty())
        << "taken once, a letter is made again for the next atlas";
    ExpectSameImage(GlyphImages::Get(font, U'S'), GlyphImages::MakeNow(font, U'S'), "S again");
}

}  // namespace
