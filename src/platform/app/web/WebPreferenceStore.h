#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/CachedPreferenceStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {

// The profile in the browser: the page's IndexedDB storage, read before the game starts, which
// survives closing the tab, reloading and a browser killed at any moment. Reads come from an
// in-memory copy; every change goes to the browser at once as one durable transaction, and
// counts as kept when the browser says the transaction is complete. Storage that is blocked
// (private modes, site settings) keeps nothing and says so; a full one plays on what it holds,
// keeps the changes it refused in memory, says why in SaveProblem, and writes them all by itself
// (the app's retry, about once a second) as soon as the storage takes them again. A profile kept
// in local storage by earlier builds is moved over once.
class WebPreferenceStore final : public CachedPreferenceStore {
  public:
    WebPreferenceStore();

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int AddInt(std::string_view key, int delta) override;
    void SetTogether(const PreferenceEntries& entries) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    const std::string& SaveProblem() const override { return problem_; }
    // Tries the changes of a refused write again, when the last write was refused.
    void RetryHeldChanges() override;

    // False when the browser's storage could not be used at all and changes stay in memory.
    bool IsPersistent() const { return persistent_; }

    static constexpr std::string_view kWhere = "in the browser's storage";

  private:
    void Load();
    void TakeEntries(const nlohmann::json& entries, bool unwritten);
    void Changed(std::vector<std::string> keys);
    // One write of everything the browser has not yet confirmed, so a later write that goes
    // through carries the earlier ones that did not.
    void WriteUnsettled();
    void Settled(uint64_t batch, const std::string& reason);
    void WriteFailed(const std::string& reason);

    bool persistent_ = false;
    // Why changes are not being kept, in a player's words. Cleared when: a write goes through.
    std::string problem_;
    // Each key changed and not yet confirmed by the browser, with the last write that carries
    // it. Cleared when: a write carrying it completes.
    std::map<std::string, uint64_t, std::less<>> unsettled_;
    // The last write that carries a wipe of the whole profile, while none has completed.
    uint64_t clearCarriedBy_ = 0;
    bool clearUnsettled_ = false;
    // Whether entries moved from the earlier builds' storage still wait for their first write.
    bool legacyUnsettled_ = false;
    uint64_t lastBatch_ = 0;
    // Whether the last write was refused and nothing newer carries its changes yet.
    // Cleared when: the next write starts.
    bool retryDue_ = false;
    // Answers from the browser that arrive after this store is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
