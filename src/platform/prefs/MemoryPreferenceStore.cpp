/*
 * Keeps typed preferences in one hash map. Reads go through Find and accept a value only when it
 * holds the type asked for; sets and adds end in Put, which replaces value and type together.
 * Nothing is converted, so an int read as a float gives the caller's absent value. The map has no
 * lock of its own.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

#include <algorithm>
#include <limits>

namespace engine {

// The pointer leads into the map and is good until that entry is erased or the map is cleared;
// adding other keys does not move it.
const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(std::string_view key) const {
    // KeyHash and equal_to<> are transparent, so a string_view is looked up without building a
    // string.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemoryPreferenceStore::GetInt(std::string_view key, int absent) const {
    const Value* value = Find(key);
    const int* held = value ? std::get_if<int>(value) : nullptr;
    return held ? *held : absent;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float absent) const {
    const Value* value = Find(key);
    const float* held = value ? std::get_if<float>(value) : nullptr;
    return held ? *held : absent;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view absent) const {
    const Value* value = Find(key);
    const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
    return held ? *held : std::string(absent);
}

// Looks the key up first, so a string for the key is built only when it is new.
void MemoryPreferenceStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// Two int operands cannot overflow the 64-bit sum, so the clamp sees the true result: 2147483647 +
// 1 is 2147483648, held at 2147483647. Callers must keep both operands well inside the 64-bit
// range.
int MemoryPreferenceStore::SaturatingAdd(int64_t value, int64_t delta) {
    constexpr int64_t lowest = std::numeric_limits<int>::min();
    constexpr int64_t highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value + delta, lowest, highest));
}

int MemoryPreferenceStore::AddInt(std::string_view key, int delta) {
    // A missing key or another type counts as 0, so adding 5 to a string leaves the int 5.
    const int sum = SaturatingAdd(GetInt(key, 0), delta);
    Put(key, sum);
    return sum;
}

void MemoryPreferenceStore::SetTogether(const PreferenceEntries& entries) {
    // A key listed twice ends with its last value.
    for (const auto& [key, value] : entries) {
        Put(key, value);
    }
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

PreferenceType MemoryPreferenceStore::TypeOf(std::string_view key) const {
    const Value* value = Find(key);
    if (!value) {
        return PreferenceType::None;
    }
    if (std::holds_alternative<int>(*value)) {
        return PreferenceType::Int;
    }
    if (std::holds_alternative<float>(*value)) {
        return PreferenceType::Float;
    }
    return PreferenceType::String;
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

void MemoryPreferenceStore::DeleteAll() {
    values_.clear();
}

std::vector<std::string> MemoryPreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        keys.push_back(key);
    }
    // The map has no fixed order; sorting gives equal contents equal lists.
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace engine
