/*
 * Checks the links configuration from both sides: the shipped file must load with usable entries,
 * and broken text must be refused with an error that helps to find the mistake. The first test
 * goes through Load and a path, the second hands text straight to Parse, so it needs no files on
 * disk.
 */
#include <string>

#include <gtest/gtest.h>

#include "frontend/LinksConfig.h"

namespace {

TEST(LinksConfig, ShippedFileLoadsWithWebAddressesAndAContact) {
    const LinksConfig links = LinksConfig::Load(LinksConfig::ShippedPath());
    for (const std::string& address : {links.storeDetailsAddress, links.developerPage, links.socialPage}) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    }
    EXPECT_NE(links.privacyContact.find('@'), std::string::npos);
}

TEST(LinksConfig, RefusesABadFileNamingTheEntry) {
    // Three valid entries without the outer braces, so a case can leave out privacyContact or
    // append a bad one.
    const std::string good =
        R"("storeDetailsAddress": "https://s/?id=", "developerPage": "https://d", "socialPage": "https://p")";
    struct Case {
        std::string text;
        std::string entry;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"{" + good + "}", "privacyContact"},
        {"{" + good + R"(, "privacyContact": "nobody"})", "privacyContact"},
        {R"({"storeDetailsAddress": "http://s/?id=", "developerPage": "https://d", "socialPage": "https://p",
            "privacyContact": "a@b"})",
         "storeDetailsAddress"},
        {R"({"storeDetailsAddress": "https://s/?id=", "developerPage": "file:///etc/passwd",
            "socialPage": "https://p", "privacyContact": "a@b"})",
         "developerPage"},
        {R"({"storeDetailsAddress": "https://s/?id=", "developerPage": "https://d", "socialPage": 5,
            "privacyContact": "a@b"})",
         "socialPage"},
    };
    for (const Case& c : cases) {
        try {
            LinksConfig::Parse(c.text, "links.json");
            // Reached only when Parse did not throw.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LinksConfigError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("links.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.entry), std::string::npos) << message;
        }
    }
}

}  // namespace
