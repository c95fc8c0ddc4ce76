#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsConfig.h"
#include "frontend/LinksConfig.h"
#include "menus/RifleStats.h"
#include "missions/MissionCatalog.h"
#include "profile/GameData.h"
#include "services/ServicesConfig.h"

namespace {

// Handed to the parsers as the file's name and then looked for in the error text; nothing is read
// from disk under it.
constexpr std::string_view kSource = "edited.json";

struct Loader {
    const char* name;
    std::function<void(std::string_view)> parse;
};

// Each loader is held to the same promise: a file it cannot use is refused with the loader's own
// error, naming the file, never with a stray library exception that would end the game at start-up.
std::vector<Loader> Loaders() {
    // The parse results are dropped, since throwing is all that counts here. The names double as
    // keys for the second test, so renaming an entry would leave its cases there silently unrun.
    return {
        {"missions", [](std::string_view text) { MissionCatalog::Parse(text, kSource); }},
        {"gamedata", [](std::string_view text) { GameData::Parse(text, kSource); }},
        {"ads", [](std::string_view text) { AdsConfig::Parse(text, kSource); }},
        {"services", [](std::string_view text) { ServicesConfig::Parse(text, kSource); }},
        {"riflestats", [](std::string_view text) { RifleStats::Parse(text, kSource); }},
        {"links", [](std::string_view text) { LinksConfig::Parse(std::string(text), std::string(kSource)); }},
    };
}

// What a hand edit or a damaged download leaves behind.
const std::vector<std::pair<const char*, std::string_view>> kMalformed = {
    {"empty file", ""},
    {"cut short", "{\"missions\": [{\"rules\": \"LevelOne\""},
    {"not an object", "[1, 2, 3]"},
    {"a number too big for any type", "{\"x\": 1e999}"},
    {"a negative number too big", "{\"adMode\": -1e400, \"missions\": -1e400}"},
    {"bad UTF-8 in a text", "{\"place\": \"\xff\xfe\"}"},
    {"a lone surrogate escape", "{\"a\": \"\\ud800\"}"},
    {"nesting deeper than anyone writes",
     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"},
    {"trailing rubbish", "{} }"},
    {"nul bytes", std::string_view("{\"a\":\0 1}", 9)},
};

bool ThrowsItsOwnClearError(const Loader& loader, std::string_view text, std::string& why) {
    try {
        // std::runtime_error has to be caught before its base std::exception; in the other order a
        // proper refusal would count as an escaped library exception.
        loader.parse(text);
    } catch (const std::runtime_error& error) {
        if (std::string_view(error.what()).find(kSource) == std::string_view::npos) {
            why = std::string("the message does not name the file: ") + error.what();
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        why = std::string("a library exception escaped: ") + error.what();
        return false;
    }
    why = "the file was accepted";
    return false;
}

}  // namespace

TEST(ShippedLoaders, RefuseEveryMalformedFileWithTheirOwnErrorNamingTheFile) {
    for (const Loader& loader : Loaders()) {
        // Each text carries its own length, so the nul entry reaches the parser with all nine
        // bytes instead of ending at the nul.
        for (const auto& [name, text] : kMalformed) {
            std::string why;
            EXPECT_TRUE(ThrowsItsOwnClearError(loader, text, why))
                << loader.name << ", " << name << ": " << why;
        }
    }
}

// 1e999 exceeds a double, whose limit is about 1.8e308. The last rifle case, 1e300, fits a double
// but not a float, whose limit is about 3.4e38, so it must be caught by a check on the value.
TEST(ShippedLoaders, RefuseANumberOutOfRangeDeepInsideAValidFile) {
    // The shipped files with one number pushed past what a double holds.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"ads", R"({"adMode": "TestMode", "localNetworks": {"main": {"loadDelay": 1e999}}})"},
        {"services", R"({"localBackend": {"signInDelay": 1e999}})"},
        {"missions", R"({"missions": [{"cash": 1e999}]})"},
        {"riflestats",
         R"({"rifles": [{"damage": 0.5, "accuracy": 0.5, "fireRate": 0.5, "range": 1e999, "ammo": 0.5}]})"},
        {"riflestats",
         R"({"rifles": [{"damage": 0.5, "accuracy": 0.5, "fireRate": 0.5, "range": 1e300, "ammo": 0.5}]})"},
    };
    for (const Loader& loader : Loaders()) {
        for (const auto& [name, text] : cases) {
            // The string_view makes this compare characters; two plain const char* would compare
            // addresses.
            if (std::string_view(loader.name) != name) {
                continue;
            }
            std::string why;
            EXPECT_TRUE(ThrowsItsOwnClearError(loader, text, why)) << name << ": " << why;
        }
    }
}

// A value nested a million deep is copied, compared and printed by recursion: each loader refuses
// it before it is parsed, naming the file, wherever in the file it stands.
TEST(ShippedLoaders, RefuseNestingPastASaneDepthNamingTheFile) {
    constexpr size_t kDeep = 1'000'000;
    const std::string deep = std::string(kDeep, '[') + std::string(kDeep, ']');
    const std::vector<std::pair<const char*, std::string>> texts = {
        {"a bare deep list", deep},
        {"in a route point",
         R"({"missions": [{"characters": [{"route": {"points": [)" + deep + R"(, [0, 0, 0]]}}]}]})"},
        {"in a table", R"({"adMode": "TestMode", "levelCash": [)" + deep + "]}"},
    };
    for (const Loader& loader : Loaders()) {
        for (const auto& [name, text] : texts) {
            std::string why;
            EXPECT_TRUE(ThrowsItsOwnClearError(loader, text, why))
                << loader.name << ", " << name << ": " << why;
        }
    }
}
