#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

// A store that lives in memory only: the fresh profile of every test and of an
// app that has not installed a file-backed one. Also the read copy of the SQLite store.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    using Value = PreferenceValue;

    int GetInt(std::string_view key, int absent = 0) const override;
    float GetFloat(std::string_view key, float absent = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view absent = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int AddInt(std::string_view key, int delta) override;
    void SetTogether(const PreferenceEntries& entries) override;
    bool HasKey(std::string_view key) const override;
    PreferenceType TypeOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

    void Put(std::string_view key, Value value);
    // `value` plus `delta`, held at the int's limits.
    static int SaturatingAdd(int64_t value, int64_t delta);
    int Size() const { return static_cast<int>(values_.size()); }

  private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    const Value* Find(std::string_view key) const;

    // Cleared when: DeleteAll, or the store is dropped.
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

}  // namespace engine
