#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {

// A store that answers every read from an in-memory copy of what it keeps: the disk's and the
// browser's profiles load the copy when they open and keep it in step with every change they
// make, so a read never waits for storage.
class CachedPreferenceStore : public PreferenceStore {
  public:
    int GetInt(std::string_view key, int absent = 0) const override;
    float GetFloat(std::string_view key, float absent = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view absent = {}) const override;
    bool HasKey(std::string_view key) const override;
    PreferenceType TypeOf(std::string_view key) const override;
    std::vector<std::string> Keys() const override;

  protected:
    // The read copy. Cleared when: DeleteAll.
    MemoryPreferenceStore cache_;
};

}  // namespace engine
