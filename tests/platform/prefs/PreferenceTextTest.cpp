/*
 * Checks the text form of preference keys and values: encoding and decoding must bring back the
 * same type and content, and damaged text must be refused. A leading letter tells the kind of
 * value, such as s for plain text and x for hex, and keys carry a prefix before it.
 */
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/prefs/PreferenceText.h"

namespace {

using engine::MemoryPreferenceStore;
using engine::PreferenceText;
using Value = MemoryPreferenceStore::Value;

Value RoundTrip(const Value& value) {
    const auto back = PreferenceText::DecodeValue(PreferenceText::EncodeValue(value));
    EXPECT_TRUE(back.has_value()) << PreferenceText::EncodeValue(value);
    // The failure is already recorded, so a default value is returned and the caller goes on to
    // its own check.
    return back.value_or(Value{});
}

TEST(PreferenceText, EveryValueComesBackWithItsTypeAndEveryBit) {
    const std::string withNul("a\0b", 3);
    // The C++ type of each entry picks the alternative: 0 is an int, 0.0f a float. The string i42
    // looks like an encoded int and must still come back as text.
    const Value cases[] = {
        0,
        INT_MIN,
        INT_MAX,
        -1,
        0.0f,
        -0.0f,
        0.1f,
        1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::infinity(),
        std::string(),
        std::string("Ada Lovelace"),
        std::string("Zoë 狙撃 🎯"),
        std::string("line\nbreak \"quoted\""),
        withNul,
        std::string("\xff\xfe"),
        std::string("\xed\xa0\x80"),
        std::string("\xc0\xaf"),
        std::string("i42"),
    };
    for (const Value& value : cases) {
        const Value back = RoundTrip(value);
        // Ends the test on a wrong type, as std::get below would throw.
        ASSERT_EQ(back.index(), value.index()) << PreferenceText::EncodeValue(value);
        if (const float* f = std::get_if<float>(&value)) {
            const float g = std::get<float>(back);
            // Compares bytes, since == would accept 0.0f for -0.0f.
            EXPECT_EQ(std::memcmp(f, &g, sizeof g), 0) << PreferenceText::EncodeValue(value);
        } else {
            EXPECT_EQ(back, value) << PreferenceText::EncodeValue(value);
        }
    }
    EXPECT_TRUE(std::isnan(std::get<float>(RoundTrip(std::numeric_limits<float>::quiet_NaN()))));
}

TEST(PreferenceText, TextThatWouldNotSurviveThePagesStringsIsKeptAsHex) {
    EXPECT_EQ(PreferenceText::EncodeValue(std::string("Soldier")), "sSoldier");
    // Invalid UTF-8, a NUL, a UTF-8 surrogate and an overlong form would all change on the way.
    for (const std::string& text : {std::string("\xff"), std::string("a\0", 2), std::string("\xed\xa0\x80"),
                                   std::string("\xc0\xaf"), std::string("\xe2\x82")}) {
        EXPECT_EQ(PreferenceText::EncodeValue(text).front(), 'x') << text;
    }
    EXPECT_EQ(PreferenceText::EncodeKey(std::string("\x01\xff", 2)), "sniper:x01ff");
}

TEST(PreferenceText, KeysLiveUnderTheGamesPrefixAndOthersAreNotOurs) {
    EXPECT_EQ(PreferenceText::EncodeKey("Cash"), "sniper:sCash");
    EXPECT_EQ(PreferenceText::DecodeKey("sniper:sCash"), "Cash");
    // An empty key must encode to more than the bare prefix, which is refused as damaged below.
    EXPECT_EQ(PreferenceText::DecodeKey(PreferenceText::EncodeKey("")), "");
    EXPECT_FALSE(PreferenceText::DecodeKey("Cash").has_value());
    EXPECT_FALSE(PreferenceText::DecodeKey("other-site:sCash").has_value());
}

TEST(PreferenceText, DamagedEntriesAreRefusedNotMisread) {
    // A number too large for an int, trailing characters or an odd count of hex digits must give
    // no value at all: i12x may not read as 12.
    for (const char* stored :
         {"", "i", "i12x", "i99999999999", "i 1", "f", "fabc", "f1.5x", "x1", "xzz", "q1"}) {
        EXPECT_FALSE(PreferenceText::DecodeValue(stored).has_value()) << stored;
    }
    EXPECT_FALSE(PreferenceText::DecodeKey("sniper:").has_value());
    EXPECT_FALSE(PreferenceText::DecodeKey("sniper:xabc").has_value());
}

}  // namespace
