/*
 * Keeps the profile in the browser's localStorage, with reads answered from an in-memory cache.
 * The constructor probes the storage and, if it can be read, decodes each entry under the prefix
 * into the cache. A change goes to the cache first; then WriteThrough takes the current values
 * from the cache and hands them to the page as one JSON batch. Keys the browser refuses stay in
 * pending_ and go along with the next change, since no timer retries them. The EM_JS functions
 * report failure as text, which Taken turns into a std::string.
 */
#include "platform/prefs/WebPreferenceStore.h"

#include <emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceText.h"

namespace engine {

namespace {

// Each call answers "" or the browser's reason ("QuotaExceededError: ..."), as a heap string.
// The probe only reads: a full storage still gives the profile it holds, and says so when
// the first change cannot be written; blocked storage refuses even a read.
// clang-format off
EM_JS(char*, StorageProbe, (), {
    let reason = "";
    try {
        // The value read is ignored, and a missing key just gives null. Only a throw counts, and
        // blocked storage may throw as soon as window.localStorage is touched.
        window.localStorage.getItem("sniper:probe");
    } catch (e) {
        reason = String(e && e.name ? e.name + ": " + e.message : e);
    }
    const size = lengthBytesUTF8(reason) + 1;
    const out = _malloc(size);
    stringToUTF8(reason, out, size);
    return out;
});
// clang-format on

// Every entry under the game's prefix, as a JSON object of stored key to stored value.
// clang-format off
EM_JS(char*, StorageReadAll, (const char* prefix), {
    const start = UTF8ToString(prefix);
    const entries = {};
    try {
        // A throw during the walk leaves entries with what was collected so far, at worst {}, so
        // the caller still receives a valid JSON object.
        const storage = window.localStorage;
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (key !== null && key.startsWith(start)) entries[key] = storage.getItem(key);
        }
    } catch (e) {
    }
    const text = JSON.stringify(entries);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// clang-format off
// Sets (a string) or removes (null) each of [key, value] in order, as one write: when the
// browser refuses one, the ones already set are put back as they were.
EM_JS(char*, StorageWriteAll, (const char* changesJson), {
    const changes = JSON.parse(UTF8ToString(changesJson));
    const storage = window.localStorage;
    const before = [];
    let reason = "";
    try {
        for (let i = 0; i < changes.length; ++i) {
            const key = changes[i][0];
            // The old value is noted before the write, so the undo also covers the entry that was
            // refused. A key that did not exist is noted as null, which the undo turns into a
            // removal.
            before.push([key, storage.getItem(key)]);
            if (changes[i][1] === null) {
                storage.removeItem(key);
            } else {
                storage.setItem(key, changes[i][1]);
            }
        }
    } catch (e) {
        // The error's name must come first, because WriteFailed recognises a full storage by how
        // this text begins.
        reason = String(e && e.name ? e.name + ": " + e.message : e);
        // Undone from last to first, so that a key changed twice ends at its oldest value: going
        // 0, 1, 2 notes 0 and then 1, and the undo sets 1 and then 0.
        for (let i = before.length - 1; i >= 0; --i) {
            try {
                if (before[i][1] === null) {
                    storage.removeItem(before[i][0]);
                } else {
                    storage.setItem(before[i][0], before[i][1]);
                }
            } catch (ignored) {
            }
        }
    }
    const size = lengthBytesUTF8(reason) + 1;
    const out = _malloc(size);
    stringToUTF8(reason, out, size);
    return out;
});
// clang-format on

// clang-format off
EM_JS(char*, StorageRemoveAll, (const char* prefix), {
    const start = UTF8ToString(prefix);
    let reason = "";
    try {
        const storage = window.localStorage;
        // The keys are collected before any is removed, because a removal renumbers the rest:
        // removing index 0 moves the next key into its place, and a loop already going on to index
        // 1 would miss it.
        const ours = [];
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (key !== null && key.startsWith(start)) ours.push(key);
        }
        ours.forEach(function(key) { storage.removeItem(key); });
    } catch (e) {
        reason = String(e && e.name ? e.name + ": " + e.message : e);
    }
    const size = lengthBytesUTF8(reason) + 1;
    const out = _malloc(size);
    stringToUTF8(reason, out, size);
    return out;
});
// clang-format on

// Takes a heap string from the page.
std::string Taken(char* text) {
    std::string copy = text ? text : "";
    // The text was allocated with _malloc on the page's side, which is the same heap, so it is
    // freed here once copied. Each result of an EM_JS function must pass through Taken exactly
    // once.
    std::free(text);
    return copy;
}

// A std::string, because UTF8ToString reads up to a terminating zero and so needs c_str().
const std::string kPrefix(PreferenceText::kKeyPrefix);

}  // namespace

WebPreferenceStore::WebPreferenceStore() {
    const std::string reason = Taken(StorageProbe());
    if (!reason.empty()) {
        problem_ =
            "the browser does not let the game keep anything, and nothing of this session will be kept";
        Log::Error("Profile " + std::string(kWhere) + " cannot be written (" + reason +
                   "); this session's progress will not be kept");
        // persistent_ is still false here, so WriteThrough returns early from now on and problem_
        // keeps this text for the whole session. The cache goes on working in memory.
        return;
    }
    persistent_ = true;
    LoadAll();
}

void WebPreferenceStore::LoadAll() {
    // The last argument turns exceptions off: text that does not parse gives a discarded value,
    // which fails the is_object test below and leaves the cache empty.
    const nlohmann::json entries =
        nlohmann::json::parse(Taken(StorageReadAll(kPrefix.c_str())), nullptr, false);
    if (!entries.is_object()) {
        return;
    }
    for (const auto& [stored, text] : entries.items()) {
        const std::optional<std::string> key = PreferenceText::DecodeKey(stored);
        const std::optional<PreferenceValue> value =
            text.is_string() ? PreferenceText::DecodeValue(text.get<std::string>()) : std::nullopt;
        if (key && value) {
            // Put straight into the cache, without WriteThrough, so loading writes nothing back to
            // the storage.
            cache_.Put(*key, *value);
        } else {
            // One damaged entry costs that entry, never the rest of the profile.
            Log::Warning("Profile " + std::string(kWhere) + ": the entry " + stored +
                         " is damaged and was skipped");
        }
    }
}

void WebPreferenceStore::WriteFailed(const std::string& reason) {
    // Must be read before problem_ is set below. Only the first of a run of failures is logged,
    // while the player's text follows the latest reason.
    const bool firstFailure = problem_.empty();
    problem_ = reason.rfind("QuotaExceededError", 0) == 0
                   ? "the browser's storage for the game is full"
                   : "the browser refuses to store the game's progress";
    if (firstFailure) {
        Log::Error("Profile " + std::string(kWhere) + ": a write failed (" + reason +
                   "); changes are kept in memory and written as soon as the storage takes them");
    }
}

void WebPreferenceStore::WriteThrough(std::vector<std::string> keys) {
    if (!persistent_) {
        return;
    }
    // Joins the new keys to those still waiting. If "a" was refused earlier and "b" changes now,
    // both go out in this batch, and a refusal leaves both waiting.
    pending_.insert(keys.begin(), keys.end());
    nlohmann::json changes = nlohmann::json::array();
    for (const std::string& key : pending_) {
        const std::string stored = PreferenceText::EncodeKey(key);
        // pending_ holds keys only, and the value is looked up now. A key set to 1, refused, then
        // set to 2 is sent once, as 2; a key no longer in the cache is sent as a removal.
        if (cache_.HasKey(key)) {
            // The type is asked first so that the value is encoded as the type it was set with.
            const PreferenceValue value =
                cache_.TypeOf(key) == PreferenceType::Int     ? PreferenceValue(cache_.GetInt(key))
                : cache_.TypeOf(key) == PreferenceType::Float ? PreferenceValue(cache_.GetFloat(key))
                                                              : PreferenceValue(cache_.GetString(key));
            changes.push_back({stored, PreferenceText::EncodeValue(value)});
        } else {
            // nullptr becomes JSON null, which StorageWriteAll tests for to remove the key. It
            // cannot be confused with an empty string value.
            changes.push_back({stored, nullptr});
        }
    }
    // The temporary from dump() lives until the end of the full expression, so its c_str() stays
    // valid while the page reads it.
    if (std::string reason = Taken(StorageWriteAll(changes.dump().c_str())); !reason.empty()) {
        WriteFailed(reason);
        return;
    }
    // Reached only when the whole batch was taken, so no key is left waiting.
    pending_.clear();
    if (!problem_.empty()) {
        problem_.clear();
        Log::Info("Profile " + std::string(kWhere) +
                  ": the storage takes writes again; every change is saved");
    }
}

int WebPreferenceStore::GetInt(std::string_view key, int absent) const {
    return cache_.GetInt(key, absent);
}

float WebPreferenceStore::GetFloat(std::string_view key, float absent) const {
    return cache_.GetFloat(key, absent);
}

std::string WebPreferenceStore::GetString(std::string_view key, std::string_view absent) const {
    return cache_.GetString(key, absent);
}

void WebPreferenceStore::SetInt(std::string_view key, int value) {
    // The cache must change before WriteThrough, which reads the value back from it. The other
    // setters and DeleteKey keep the same order.
    cache_.SetInt(key, value);
    WriteThrough({std::string(key)});
}

void WebPreferenceStore::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    WriteThrough({std::string(key)});
}

void WebPreferenceStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    WriteThrough({std::string(key)});
}

int WebPreferenceStore::AddInt(std::string_view key, int delta) {
    // One tab runs one game, so the sum made here is the stored one.
    const int value = cache_.AddInt(key, delta);
    WriteThrough({std::string(key)});
    // The sum comes from the cache, so it is the same whether or not the storage took the write.
    return value;
}

void WebPreferenceStore::SetTogether(const PreferenceEntries& entries) {
    cache_.SetTogether(entries);
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries) {
        keys.push_back(key);
    }
    // All keys go in a single call, so the storage takes the entries together or is put back as it
    // was.
    WriteThrough(std::move(keys));
}

bool WebPreferenceStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

PreferenceType WebPreferenceStore::TypeOf(std::string_view key) const {
    return cache_.TypeOf(key);
}

void WebPreferenceStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    // The key is gone from the cache by now, which is how WriteThrough knows to send a removal.
    WriteThrough({std::string(key)});
}

void WebPreferenceStore::DeleteAll() {
    cache_.DeleteAll();
    pending_.clear();
    if (!persistent_) {
        return;
    }
    // Removes by prefix rather than by the cache's keys, so entries that were skipped as damaged
    // at load go too.
    if (std::string reason = Taken(StorageRemoveAll(kPrefix.c_str())); !reason.empty()) {
        WriteFailed(reason);
    }
}

std::vector<std::string> WebPreferenceStore::Keys() const {
    return cache_.Keys();
}

}  // namespace engine
