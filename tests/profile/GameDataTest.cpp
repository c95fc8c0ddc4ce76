/*
 * Checks that the shipped game tables load with the right sizes and values, and that damaged input
 * is refused with a message that helps to find the mistake. The refusal tests turn the shipped
 * tables back into JSON, spoil one thing and parse the result, so a refusal can be traced to that
 * one change. The last tests cover broken JSON, an unreadable path and a data folder chosen
 * through an environment variable.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "profile/GameData.h"

namespace {

using nlohmann::json;

// Starts from tables that have already loaded, so the document is valid until a test spoils it.
// The keys must match those the parser reads, or every refusal case would fail over the wrong
// table.
json ShippedJson() {
    const GameData shipped = GameData::LoadShipped();
    return json{{"levelObjectives", shipped.levelObjectives},
                {"levelHints", shipped.levelHints},
                {"levelCash", shipped.levelCash},
                {"levelExperience", shipped.levelExperience},
                {"energyCostOfLevel", shipped.energyCostOfLevel},
                {"gunPrice", shipped.gunPrice}};
}

TEST(GameData, ShippedFileHasEveryMissionAndRifle) {
    const auto data = GameData::Shipped();
    ASSERT_TRUE(data);
    EXPECT_EQ(GameData::Shipped(), data) << "every reader holds the same tables";
    // Sizes are asserted, not just expected, because the loop below indexes these four tables up
    // to 19 and would read past the end of a shorter one.
    ASSERT_EQ(data->levelObjectives.size(), 20u);
    ASSERT_EQ(data->levelHints.size(), 20u);
    ASSERT_EQ(data->levelExperience.size(), 20u);
    ASSERT_EQ(data->energyCostOfLevel.size(), 20u);
    EXPECT_EQ(data->levelCash, (std::vector<int>{200, 250,  300,  350,  400,  500,  550,  600,  700,  800,
                                                 900, 1000, 1100, 1200, 1300, 1400, 1600, 1800, 2000, 2500}));
    EXPECT_EQ(data->gunPrice, (std::vector<int>{0, 1500, 4000, 8000}));
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_FALSE(data->levelObjectives[i].empty()) << "mission " << i + 1;
        EXPECT_FALSE(data->levelHints[i].empty()) << "mission " << i + 1;
        // The first mission has nothing before it, and i - 1 would wrap around at 0. Experience
        // must rise with every mission, while the energy cost may stay level.
        if (i > 0) {
            EXPECT_GT(data->levelExperience[i], data->levelExperience[i - 1]) << "mission " << i + 1;
            EXPECT_GE(data->energyCostOfLevel[i], data->energyCostOfLevel[i - 1]) << "mission " << i + 1;
        }
    }
}

struct Refusal {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Changes the document in place.
    std::function<void(json&)> spoil;
    // Pieces that must all occur in the message, in whatever order.
    std::vector<std::string> mentions;
};

// GoogleTest finds this by argument lookup and uses it when it prints a parameter; without it the
// output would be the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

class GameDataRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(GameDataRefusal, NamesTheFileTheTableAndTheEntry) {
    json doc = ShippedJson();
    GetParam().spoil(doc);
    try {
        GameData::Parse(doc.dump(), "data/gamedata.json");
        // Reached only when Parse returns normally. An exception of another type passes the
        // handler below and fails the test as well.
        FAIL() << "a spoiled file was accepted";
    } catch (const GameDataError& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(message.rfind("data/gamedata.json: ", 0), 0u) << message;
        for (const std::string& part : GetParam().mentions) {
            EXPECT_NE(message.find(part), std::string::npos)
                << "\"" << message << "\" lacks \"" << part << "\"";
        }
    }
}

// Each case breaks one rule. Entries are counted from 0 in the messages, so spoiling levelCash[2]
// must name entry 2, and erasing index 19 of 20 leaves 19 entries. The price 5000000000 is a valid
// JSON integer but lies above 2147483647, so it needs a range check and not just a type check. The
// closing lambda names the tests after the cases.
INSTANTIATE_TEST_SUITE_P(GameData, GameDataRefusal,
                         ::testing::Values(Refusal{"MissingTable",
                                                   [](json& d) { d.erase("levelHints"); },
                                                   {"\"levelHints\"", "missing"}},
                                           Refusal{"ShortMissionTable",
                                                   [](json& d) { d["levelCash"].erase(19); },
                                                   {"\"levelCash\"", "19 entries", "needs 20", "mission"}},
                                           Refusal{"ShortPriceTable",
                                                   [](json& d) { d["gunPrice"].erase(3); },
                                                   {"\"gunPrice\"", "3 entries", "needs 4"}},
                                           Refusal{"TextWhereANumberBelongs",
                                                   [](json& d) { d["levelCash"][2] = "300"; },
                                                   {"\"levelCash\" entry 2", "needs an integer"}},
                                           Refusal{"NumberWhereTextBelongs",
                                                   [](json& d) { d["levelObjectives"][4] = 5; },
                                                   {"\"levelObjectives\" entry 4", "needs text"}},
                                           Refusal{"FractionalCost",
                                                   [](json& d) { d["energyCostOfLevel"][7] = 1.5; },
                                                   {"\"energyCostOfLevel\" entry 7", "needs an integer"}},
                                           Refusal{"PriceBeyond32Bits",
                                                   [](json& d) { d["gunPrice"][1] = 5000000000LL; },
                                                   {"\"gunPrice\" entry 1", "32-bit"}},
                                           Refusal{"TableThatIsNotAList",
                                                   [](json& d) { d["levelExperience"] = 50; },
                                                   {"\"levelExperience\"", "needs a list"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The JSON library's own parse exception must not get out: callers are promised a GameDataError
// for bad text as well as for a file that cannot be read.
TEST(GameData, TextThatIsNotJsonOrAFileThatIsNotThereIsRefused) {
    EXPECT_THROW(GameData::Parse("{ \"levelObjectives\": [", "broken.json"), GameDataError);
    try {
        GameData::Load("/nonexistent/gamedata.json");
        FAIL();
    } catch (const GameDataError& error) {
        EXPECT_STREQ(error.what(), "/nonexistent/gamedata.json: cannot be read");
    }
}

TEST(GameData, DataFolderCanBeMovedByTheEnvironment) {
    // mkdtemp writes the folder's real name over the Xs, so this must be a writable array; from
    // then on it holds the path.
    char pattern[] = "/tmp/sniper-data-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    json doc = ShippedJson();
    // Still four entries, so the file is accepted, but with prices unlike the shipped ones, which
    // shows which file was read.
    doc["gunPrice"] = {0, 1, 2, 3};
    {
        std::FILE* file = std::fopen((std::string(pattern) + "/gamedata.json").c_str(), "w");
        ASSERT_NE(file, nullptr);
        const std::string text = doc.dump();
        std::fwrite(text.data(), 1, text.size(), file);
        // Closing flushes the buffered text, so the file is complete before it is loaded.
        std::fclose(file);
    }
    const char* old = std::getenv("SNIPER_DATA_DIR");
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    const std::string kept = old ? old : "";
    ::setenv("SNIPER_DATA_DIR", pattern, 1);
    // The variable is put back right after the load and before the check, so later tests in this
    // process do not look in the temporary folder.
    const GameData moved = GameData::LoadShipped();
    if (old) {
        ::setenv("SNIPER_DATA_DIR", kept.c_str(), 1);
    } else {
        ::unsetenv("SNIPER_DATA_DIR");
    }
    EXPECT_EQ(moved.gunPrice, (std::vector<int>{0, 1, 2, 3}));
    std::filesystem::remove_all(pattern);
}

}  // namespace
