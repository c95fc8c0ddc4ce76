#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {

// The profile in the browser: the page's local storage, which survives closing the tab,
// reloading and restarting the browser. Reads come from an in-memory copy; every change is
// handed to the browser at once, so a write that returned is the browser's to keep even if
// the tab is killed right after. Storage that is blocked (private modes, site settings) keeps
// nothing and says so; a full one plays on what it holds, keeps this session's changes in
// memory, says why in SaveProblem and writes them all as soon as a later change goes through.
class WebPreferenceStore final : public PreferenceStore {
  public:
    WebPreferenceStore();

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
    const std::string& SaveProblem() const override { return problem_; }

    // False when the browser's storage could not be used at all and changes stay in memory.
    bool IsPersistent() const { return persistent_; }

    static constexpr std::string_view kWhere = "in the browser's storage";

  private:
    void LoadAll();
    // Writes the changed keys (and every key kept back by an earlier failure) as one write.
    void WriteThrough(std::vector<std::string> keys);
    void WriteFailed(const std::string& reason);

    bool persistent_ = false;
    // Why changes are not being kept, in a player's words. Cleared when: a write goes through.
    std::string problem_;
    // Keys changed while the storage refused them. Cleared when: a write goes through.
    std::set<std::string, std::less<>> pending_;
    // The read copy. Cleared when: DeleteAll.
    MemoryPreferenceStore cache_;
};

}  // namespace engine
