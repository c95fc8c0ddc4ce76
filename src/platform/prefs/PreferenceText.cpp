/*
 * Turns preference keys and values into tagged text and back. The first character names the kind,
 * and the decoders give nothing for text that does not parse to its end. Keys share the string
 * coding after their prefix. IsCleanText chooses between plain text and hex, and either form
 * restores the same bytes.
 */
#include "platform/prefs/PreferenceText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, so bytes from 0x80 up do not turn negative in the shift: 0xe9 gives the digits 14
    // and 9, "e9".
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars stops at the first bad character without an error: "4g" reads as 4 with end
        // one short. Checking end refuses it.
        if (error != std::errc() || end != hex.data() + i + 2) {
            return std::nullopt;
        }
        bytes += char(value);
    }
    return bytes;
}

// Text tagged 's' when clean, else hex tagged 'x'.
std::string EncodeBytes(std::string_view bytes) {
    return PreferenceText::IsCleanText(bytes) ? "s" + std::string(bytes) : "x" + Hex(bytes);
}

std::optional<std::string> DecodeBytes(std::string_view stored) {
    // Even an empty string is stored with its tag, as "s", so no characters at all means damage.
    if (stored.empty()) {
        return std::nullopt;
    }
    if (stored[0] == 's') {
        return std::string(stored.substr(1));
    }
    if (stored[0] == 'x') {
        return FromHex(stored.substr(1));
    }
    return std::nullopt;
}

}  // namespace

// Walks one code point at a time: the lead byte gives the length and the top bits, and each
// following byte adds six bits. The euro sign, e2 82 ac, has length 3 and grows from 0x2 to 0x82
// to 0x20ac.
bool PreferenceText::IsCleanText(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0) {
            return false;
        }
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uint32_t point = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, point = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end is refused here, before the loop below would read past the
        // text.
        if (i + size_t(length) > text.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and points past Unicode do not survive a trip through UTF-16.
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: c0 af gives 0x2f, below the 0x80 that two bytes must
        // reach, so it is refused.
        if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += size_t(length);
    }
    return true;
}

std::string PreferenceText::EncodeKey(std::string_view key) {
    return std::string(kKeyPrefix) + EncodeBytes(key);
}

std::optional<std::string> PreferenceText::DecodeKey(std::string_view stored) {
    // substr stops at the end, so an entry shorter than the prefix just compares unequal.
    if (stored.substr(0, kKeyPrefix.size()) != kKeyPrefix) {
        return std::nullopt;
    }
    return DecodeBytes(stored.substr(kKeyPrefix.size()));
}

std::string PreferenceText::EncodeValue(const MemoryPreferenceStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return "i" + std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        // Nine significant digits bring every float back bit for bit.
        char text[32];
        std::snprintf(text, sizeof text, "f%.9g", double(*f));
        return text;
    }
    return EncodeBytes(std::get<std::string>(value));
}

std::optional<MemoryPreferenceStore::Value> PreferenceText::DecodeValue(std::string_view stored) {
    if (stored.empty()) {
        return std::nullopt;
    }
    const std::string_view body = stored.substr(1);
    if (stored[0] == 'i') {
        int value = 0;
        const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
        // The whole body must be one int: "i42x" stops early and "i99999999999" is out of range,
        // and both count as damage.
        if (body.empty() || error != std::errc() || end != body.data() + body.size()) {
            return std::nullopt;
        }
        return value;
    }
    if (stored[0] == 'f') {
        // strtof needs a terminating zero, which a string_view does not promise.
        const std::string text(body);
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size()) {
            return std::nullopt;
        }
        return value;
    }
    // The tag is passed along too, since DecodeBytes reads it and refuses unknown ones.
    if (std::optional<std::string> text = DecodeBytes(stored)) {
        return std::move(*text);
    }
    return std::nullopt;
}

}  // namespace engine
