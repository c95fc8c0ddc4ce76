/*
 * Filters a name one character at a time: Decode reads a character and its length, and Displayable
 * copies its original bytes unless it is a control or direction control.
 */
#include "profile/PlayerName.h"

namespace {

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

bool IsDirectionControl(char32_t c) {
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The length of the UTF-8 sequence starting at `at` and the character it holds; 1 and the byte
// itself for a byte that starts no sound sequence.
size_t Decode(std::string_view text, size_t at, char32_t& c) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xe  ? 3
                          : (lead >> 3) == 0x1e ? 4
                                                : 0;
    if (length <= 1 || at + length > text.size()) {
        c = lead;
        return 1;
    }
    // The mask drops the length bits of the lead byte, and each following byte adds six bits. E2
    // 80 AE gives 2, then 0x80, then 0x202e, a direction control.
    char32_t value = lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) {
            c = lead;
            return 1;
        }
        value = value << 6 | (byte(at + i) & 0x3f);
    }
    c = value;
    return length;
}

}  // namespace

std::string PlayerName::Displayable(std::string_view name) {
    std::string shown;
    shown.reserve(name.size());
    for (size_t at = 0; at < name.size();) {
        char32_t c = 0;
        const size_t length = Decode(name, at, c);
        // Decode reports a stray byte as its own value, so a lone 0x85 would look like a control
        // character; this test keeps it.
        const bool strayByte = length == 1 && static_cast<unsigned char>(name[at]) >= 0x80;
        if (strayByte || (!IsControl(c) && !IsDirectionControl(c))) {
            shown.append(name.substr(at, length));
        }
        at += length;
    }
    return shown;
}
