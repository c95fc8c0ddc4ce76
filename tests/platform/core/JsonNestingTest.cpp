/*
 * Checks, from a table of texts and limits, when JsonNesting reports brackets nested deeper than a
 * limit.
 */
#include "platform/core/JsonNesting.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonNesting, CountsOnlyTheBracketsOutsideStrings) {
    struct Case {
        const char* text;
        int limit;
        bool deeper;
    };
    // The nested text peaks at 4 inside [2], so limit 4 passes and 3 does not. An escaped quote
    // keeps a string open; an escaped backslash lets it close.
    const Case cases[] = {
        {"{}", 0, true},
        {"{}", 1, false},
        {R"({"a": [[1], {"b": [2]}]})", 4, false},
        {R"({"a": [[1], {"b": [2]}]})", 3, true},
        {R"({"a": "[[[[[[[["})", 1, false},
        {R"({"a": "\"[[[[[[[["})", 1, false},
        {R"({"a": "\\", "b": [[[]]]})", 3, true},
        {"]]]]][[", 2, false},  // unbalanced closers do not bank depth for later
        {"[[[", 2, true},       // cut short: still counted
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::JsonNesting::DeeperThan(c.text, c.limit), c.deeper) << c.text << " at " << c.limit;
    }
}

}  // namespace
