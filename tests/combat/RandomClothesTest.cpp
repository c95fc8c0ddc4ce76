/*
 * Dresses a test character by switching its node on and checks which clothing, face and hair parts
 * remain shown. Parts are filled in while the node is hidden, because enabling it is what triggers
 * the random choice. One index picks both top and bottom, while face and hair have an index each.
 * Lists that cannot supply a choice leave their group untouched and log a warning.
 */
#include <gtest/gtest.h>

#include "combat/RandomClothes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"

namespace {

class RandomClothesTest : public testing_support::EngineFixture {
  protected:
    // A character whose parts all start shown, so a pick is visible as what stays shown.
    RandomClothes& Character(int tops, int bottoms, int faces, int hairs) {
        engine::Node& root = MakeNode("Civilian", false);
        auto& clothes = root.AddComponent<RandomClothes>();
        // Parts are numbered by list position, so a reported index and a part name agree.
        auto add = [&](std::vector<engine::Ref<engine::Node>>& list, const char* kind, int count) {
            for (int i = 0; i < count; ++i) {
                list.emplace_back(&root.CreateChild(std::string(kind) + std::to_string(i)));
            }
        };
        add(clothes.tops, "Top", tops);
        add(clothes.bottoms, "Bottom", bottoms);
        add(clothes.faces, "Face", faces);
        add(clothes.hairs, "Hair", hairs);
        return clothes;
    }
    // Returns positions rather than a count, so a test can check which part was picked as well as
    // how many remain.
    static std::vector<int> Shown(const std::vector<engine::Ref<engine::Node>>& parts) {
        std::vector<int> shown;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (parts[i]->activeSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }
};

TEST_F(RandomClothesTest, EachEnableDressesInAMatchedPairAndOneFaceAndHair) {
    // The fixed seed makes the sequence of picks repeatable, which keeps the last check from
    // failing by chance.
    engine::Random::Seed(11);
    RandomClothes& c = Character(4, 4, 3, 5);
    c.randomizeCloth = RandomizeClothes::Yes;
    c.randomizeFaceNHair = RandomizeFaceNHair::Yes;
    std::vector<int> picks;
    for (int i = 0; i < 12; ++i) {
        c.node().SetActive(true);
        // The braces build a list holding one index, so this passes only if exactly that part is
        // shown. The bottoms are compared with the same index.
        EXPECT_EQ(Shown(c.tops), std::vector<int>{c.randCounterClothes});
        EXPECT_EQ(Shown(c.bottoms), std::vector<int>{c.randCounterClothes});
        EXPECT_EQ(Shown(c.faces), std::vector<int>{c.randCounterFace});
        EXPECT_EQ(Shown(c.hairs), std::vector<int>{c.randCounterHair});
        picks.push_back(c.randCounterClothes);
        c.node().SetActive(false);
    }
    EXPECT_NE(std::count(picks.begin(), picks.end(), picks[0]), 12);  // re-picked on every enable
}

TEST_F(RandomClothesTest, OptionsOffLeaveEveryPartAsPlaced) {
    // Neither option is set, so enabling must hide nothing.
    RandomClothes& c = Character(2, 2, 2, 2);
    c.node().SetActive(true);
    EXPECT_EQ(Shown(c.tops).size(), 2u);
    EXPECT_EQ(Shown(c.hairs).size(), 2u);
}

TEST_F(RandomClothesTest, ShortOrEmptyListsAreRefusedWithAWarningAndLeftAsPlaced) {
    struct Case {
        int tops, bottoms, faces, hairs;
        bool clothesRefused, faceRefused;
    };
    // Fewer bottoms than tops is refused, since a top could lack its partner; spare bottoms, as in
    // 2 and 3, are accepted. Faces and hairs must both be present. Each group is judged alone, so
    // one refusal does not stop the other.
    for (const Case& k : {Case{3, 2, 1, 1, true, false}, Case{0, 0, 2, 2, true, false},
                          Case{1, 1, 0, 3, false, true}, Case{2, 3, 2, 0, false, true}}) {
        // Clearing first ties the later log check to this case alone.
        engine::Log::Clear();
        RandomClothes& c = Character(k.tops, k.bottoms, k.faces, k.hairs);
        c.randomizeCloth = RandomizeClothes::Yes;
        c.randomizeFaceNHair = RandomizeFaceNHair::Yes;
        c.node().SetActive(true);
        if (k.clothesRefused) {
            EXPECT_EQ(Shown(c.tops).size(), static_cast<size_t>(k.tops));
            EXPECT_EQ(Shown(c.bottoms).size(), static_cast<size_t>(k.bottoms));
        } else {
            EXPECT_EQ(Shown(c.tops).size(), 1u);
        }
        if (k.faceRefused) {
            EXPECT_EQ(Shown(c.faces).size(), static_cast<size_t>(k.faces));
        } else {
            EXPECT_EQ(Shown(c.faces).size(), 1u);
        }
        EXPECT_FALSE(engine::Log::Lines().empty());
        engine::Destroy(c.node());
        RunFrames(1);
    }
}

}  // namespace
