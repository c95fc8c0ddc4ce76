#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {

// Profile keys and values as text, for stores that keep only strings (the browser's storage).
// A value keeps its type and every bit: "i42", "f0.100000001", "sHello"; a string that is not
// clean UTF-8, or holds a NUL, is kept as hex ("x48656c6c6f") so the page's UTF-16 strings
// never change it. Keys are kept under the game's own prefix, so other data of the site is
// never read as the profile nor wiped with it.
class PreferenceText {
  public:
    static constexpr std::string_view kKeyPrefix = "sniper:";

    static std::string EncodeKey(std::string_view key);
    // The profile key, or nothing for an entry that is not the game's (or is damaged).
    static std::optional<std::string> DecodeKey(std::string_view stored);

    static std::string EncodeValue(const MemoryPreferenceStore::Value& value);
    // The value, or nothing for a damaged entry.
    static std::optional<MemoryPreferenceStore::Value> DecodeValue(std::string_view stored);

    // Valid UTF-8 without NUL: what passes through the page's strings unchanged.
    static bool IsCleanText(std::string_view text);
};

}  // namespace engine
