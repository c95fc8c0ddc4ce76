/*
 * Keeps a player's preferences in a memory cache and sends changes to the page's storage in
 * numbered batches. A setter changes the cache first, then marks its keys in unsettled_, and
 * WriteUnsettled reads the current values back from the cache and sends all that is still
 * unconfirmed. The browser's answer comes later to Settled: success drops what that batch carried,
 * while refusal leaves it for the next change or for RetryHeldChanges. The constructor loads the
 * stored profile only if storage is usable; otherwise the cache works alone and no write is ever
 * sent.
 */
#include "platform/app/web/WebPreferenceStore.h"

#include "platform/app/web/WebPageStorage.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceText.h"

namespace engine {

WebPreferenceStore::WebPreferenceStore() {
    const std::string reason = WebPageStorage::Refusal();
    if (!reason.empty()) {
        // Stays for the whole session: with persistent_ false no write starts, so Settled never
        // runs to clear it.
        problem_ =
            "the browser does not let the game keep anything, and nothing of this session will be kept";
        Log::Error("Profile " + std::string(kWhere) + " cannot be written (" + reason +
                   "); this session's progress will not be kept");
        return;
    }
    // Must be set before Load, which may write moved legacy entries; WriteUnsettled returns at
    // once while this is false.
    persistent_ = true;
    Load();
}

void WebPreferenceStore::Load() {
    TakeEntries(WebPageStorage::ProfileEntries(), false);
    const nlohmann::json legacy = WebPageStorage::LegacyProfileEntries();
    if (legacy.is_object() && !legacy.empty()) {
        Log::Info("Profile " + std::string(kWhere) + ": moving the profile of an earlier version (" +
                  std::to_string(legacy.size()) + " entries)");
        // Makes the write go out even if every legacy entry proves damaged and unsettled_ stays
        // empty.
        legacyUnsettled_ = true;
        TakeEntries(legacy, true);
        WriteUnsettled();
    }
}

void WebPreferenceStore::TakeEntries(const nlohmann::json& entries, bool unwritten) {
    if (!entries.is_object()) {
        return;
    }
    for (const auto& [stored, text] : entries.items()) {
        const std::optional<std::string> key = PreferenceText::DecodeKey(stored);
        // A value that is not a JSON string counts as damaged, just like text that fails to
        // decode.
        const std::optional<PreferenceValue> value =
            text.is_string() ? PreferenceText::DecodeValue(text.get<std::string>()) : std::nullopt;
        if (key && value) {
            cache_.Put(*key, *value);
            if (unwritten) {
                // 0 means no write carries the key yet; real batch numbers start at 1.
                unsettled_.emplace(*key, 0);
            }
        } else {
            // One damaged entry costs that entry, never the rest of the profile.
            Log::Warning("Profile " + std::string(kWhere) + ": the entry " + stored +
                         " is damaged and was skipped");
        }
    }
}

void WebPreferenceStore::Changed(std::vector<std::string> keys) {
    for (std::string& key : keys) {
        // Each key is held once, so repeated changes before an answer send only the latest value.
        unsettled_.insert_or_assign(std::move(key), 0);
    }
    WriteUnsettled();
}

void WebPreferenceStore::WriteUnsettled() {
    if (!persistent_ || (unsettled_.empty() && !clearUnsettled_ && !legacyUnsettled_)) {
        return;
    }
    // Until this write is answered, RetryHeldChanges has nothing to do and does not send the same
    // changes twice.
    retryDue_ = false;
    const uint64_t batch = ++lastBatch_;
    nlohmann::json entries = nlohmann::json::array();
    for (auto& [key, carriedBy] : unsettled_) {
        // Older unconfirmed keys are stamped again too, because this batch now carries them as
        // well.
        carriedBy = batch;
        const std::string stored = PreferenceText::EncodeKey(key);
        if (cache_.HasKey(key)) {
            const PreferenceValue value =
                cache_.TypeOf(key) == PreferenceType::Int     ? PreferenceValue(cache_.GetInt(key))
                : cache_.TypeOf(key) == PreferenceType::Float ? PreferenceValue(cache_.GetFloat(key))
                                                              : PreferenceValue(cache_.GetString(key));
            entries.push_back({stored, PreferenceText::EncodeValue(value)});
        } else {
            // A marked key that is gone from the cache was deleted, and null tells the storage
            // side so.
            entries.push_back({stored, nullptr});
        }
    }
    if (clearUnsettled_) {
        clearCarriedBy_ = batch;
    }
    const nlohmann::json write = {
        {"clear", clearUnsettled_}, {"entries", std::move(entries)}, {"legacyMoved", legacyUnsettled_}};
    // The callback holds a raw this, so it first checks a weak pointer that expires together with
    // the store.
    std::weak_ptr<bool> alive = alive_;
    WebPageStorage::WriteProfile(write, [this, alive, batch](const std::string& reason) {
        if (!alive.expired()) {
            Settled(batch, reason);
        }
    });
}

void WebPreferenceStore::Settled(uint64_t batch, const std::string& reason) {
    if (!reason.empty()) {
        WriteFailed(reason);
        // A later write carries everything this one did; only the last one waits for a retry.
        retryDue_ = batch == lastBatch_;
        return;
    }
    // If a key goes out in batch 1 and changes again in batch 2, success of 1 keeps it (2 > 1) and
    // success of 2 drops it.
    std::erase_if(unsettled_, [batch](const auto& entry) { return entry.second <= batch; });
    if (clearUnsettled_ && clearCarriedBy_ <= batch) {
        clearUnsettled_ = false;
    }
    legacyUnsettled_ = false;
    if (!problem_.empty()) {
        problem_.clear();
        Log::Info("Profile " + std::string(kWhere) +
                  ": the storage takes writes again; every change is saved");
    }
}

void WebPreferenceStore::WriteFailed(const std::string& reason) {
    // Read before problem_ is overwritten, so a run of refusals logs one error while the player's
    // message still follows the latest reason.
    const bool firstFailure = problem_.empty();
    problem_ = reason.rfind("QuotaExceededError", 0) == 0
                   ? "the browser's storage for the game is full"
                   : "the browser refuses to store the game's progress";
    if (firstFailure) {
        Log::Error("Profile " + std::string(kWhere) + ": a write failed (" + reason +
                   "); changes are kept in memory and written as soon as the storage takes them");
    }
}

void WebPreferenceStore::RetryHeldChanges() {
    if (retryDue_) {
        WriteUnsettled();
    }
}

void WebPreferenceStore::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    Changed({std::string(key)});
}

void WebPreferenceStore::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    Changed({std::string(key)});
}

void WebPreferenceStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    Changed({std::string(key)});
}

int WebPreferenceStore::AddInt(std::string_view key, int delta) {
    // The page runs the game in one tab at a time, so the sum made here is the stored one.
    const int value = cache_.AddInt(key, delta);
    // Marks the key, not the delta: the write carries the finished sum, so sending it again cannot
    // add twice.
    Changed({std::string(key)});
    return value;
}

void WebPreferenceStore::SetTogether(const PreferenceEntries& entries) {
    cache_.SetTogether(entries);
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries) {
        keys.push_back(key);
    }
    // One call for all keys puts them in the same batch; a call per key would spread them over
    // several writes.
    Changed(std::move(keys));
}

void WebPreferenceStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    Changed({std::string(key)});
}

void WebPreferenceStore::DeleteAll() {
    cache_.DeleteAll();
    // The wipe replaces pending key changes. Keys set afterwards travel with it until a batch
    // carrying the wipe succeeds.
    unsettled_.clear();
    clearUnsettled_ = true;
    WriteUnsettled();
}

}  // namespace engine
