#include "profile/PlayerName.h"

#include <gtest/gtest.h>

namespace {

// A name is drawn without what would break its line or reorder the text around it; letters of
// every script, and bytes that are not UTF-8, stay.
TEST(PlayerName, ShowsTheNameWithoutControlOrDirectionCharacters) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"Ada", "Ada"},
        {"Ada\nSmith\t", "AdaSmith"},
        {"\x1b[31mRed\x7f", "[31mRed"},
        {"a\xc2\x85z", "az"},  // a C1 control (next line)
        {"\xe2\x80\xae"
         "evil",
         "evil"},                            // right-to-left override
        {"\xe2\x81\xa6x\xe2\x81\xa9", "x"},  // an isolate and its end
        {"\xe2\x80\x8f"
         "m\xd8\x9c",
         "m"},  // direction marks
        {"\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"},  // Arabic
        {"Zo\xc3\xab", "Zo\xc3\xab"},
        {"bad\xff\xfe", "bad\xff\xfe"},
        {"\n\t", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerName::Displayable(c.name), c.shown) << c.name;
    }
}

}  // namespace
