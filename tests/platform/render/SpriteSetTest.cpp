#include "platform/render/SpriteSet.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using SpriteSetTest = testing_support::EngineFixture;

// The lens is drawn 720 units across on a 720-line screen: the centre hairs must stay 1-2 px wide there,
// or they cover the head of a far target.
TEST_F(SpriteSetTest, TheScopesCentreHairsAreOneToTwoPixelsAtSevenHundredTwentyLines) {
    const engine::TexturePtr& scope = engine::Service<engine::SpriteSet>().Find("Scope");
    ASSERT_TRUE(scope && scope->Valid());
    const float unitsPerTexel = 720.0f / static_cast<float>(scope->height);
    // Across the horizontal hair a little right of the centre (between the mil dots), and across
    // the vertical hair a little above it.
    const int off = scope->width / 2 + scope->width * 3 / 20;
    float across = 0.0f, down = 0.0f;
    for (int i = scope->height / 2 - 8; i < scope->height / 2 + 8; ++i) {
        across += static_cast<float>(scope->Pixel(off, i).w) / 255.0f;
        down += static_cast<float>(scope->Pixel(i, scope->height - 1 - off).w) / 255.0f;
    }
    for (const float width : {across * unitsPerTexel, down * unitsPerTexel}) {
        EXPECT_GE(width, 1.0f);
        EXPECT_LE(width, 2.0f);
    }
}

}  // namespace
