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
EM_JS(char*, StorageWrite, (const char* key, const char* value), {
    let reason = "";
    try {
        if (value) {
            window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        } else {
            window.localStorage.removeItem(UTF8ToString(key));
        }
    } catch (e) {
        reason = String(e && e.name ? e.name + ": " + e.message : e);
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
    std::free(text);
    return copy;
}

const std::string kPrefix(PreferenceText::kKeyPrefix);

}  // namespace

WebPreferenceStore::WebPreferenceStore() {
    const std::string reason = Taken(StorageProbe());
    if (!reason.empty()) {
        Log::Error("Profile " + std::string(kWhere) + " cannot be used (" + reason +
                   "); this session's progress will not be kept");
        return;
    }
    persistent_ = true;
    LoadAll();
}

void WebPreferenceStore::LoadAll() {
    const nlohmann::json entries =
        nlohmann::json::parse(Taken(StorageReadAll(kPrefix.c_str())), nullptr, false);
    if (!entries.is_object()) {
        return;
    }
    for (const auto& [stored, text] : entries.items()) {
        const std::optional<std::string> key = PreferenceText::DecodeKey(stored);
        const std::optional<MemoryPreferenceStore::Value> value =
            text.is_string() ? PreferenceText::DecodeValue(text.get<std::string>()) : std::nullopt;
        if (key && value) {
            cache_.Put(*key, *value);
        } else {
            // One damaged entry costs that entry, never the rest of the profile.
            Log::Warning("Profile " + std::string(kWhere) + ": the entry " + stored +
                         " is damaged and was skipped");
        }
    }
}

void WebPreferenceStore::ReportWriteFailure(std::string_view what, const std::string& reason) {
    // Once per session: a full storage must not flood the log every frame.
    if (!writeFailureReported_) {
        writeFailureReported_ = true;
        Log::Error("Profile " + std::string(kWhere) + ": " + std::string(what) + " failed (" + reason +
                   "); the change is kept for this session only");
    }
}

void WebPreferenceStore::WriteThrough(std::string_view key, const MemoryPreferenceStore::Value& value) {
    if (!persistent_) {
        return;
    }
    const std::string stored = PreferenceText::EncodeKey(key);
    const std::string text = PreferenceText::EncodeValue(value);
    if (std::string reason = Taken(StorageWrite(stored.c_str(), text.c_str())); !reason.empty()) {
        ReportWriteFailure("writing " + std::string(key), reason);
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
    cache_.SetInt(key, value);
    WriteThrough(key, value);
}

void WebPreferenceStore::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    WriteThrough(key, value);
}

void WebPreferenceStore::SetString(std::string_view key, std::string_view value) {
    cache_.SetString(key, value);
    WriteThrough(key, std::string(value));
}

bool WebPreferenceStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

PreferenceType WebPreferenceStore::TypeOf(std::string_view key) const {
    return cache_.TypeOf(key);
}

void WebPreferenceStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    if (!persistent_) {
        return;
    }
    const std::string stored = PreferenceText::EncodeKey(key);
    if (std::string reason = Taken(StorageWrite(stored.c_str(), nullptr)); !reason.empty()) {
        ReportWriteFailure("deleting " + std::string(key), reason);
    }
}

void WebPreferenceStore::DeleteAll() {
    cache_.DeleteAll();
    if (!persistent_) {
        return;
    }
    if (std::string reason = Taken(StorageRemoveAll(kPrefix.c_str())); !reason.empty()) {
        ReportWriteFailure("erasing the profile", reason);
    }
}

std::vector<std::string> WebPreferenceStore::Keys() const {
    return cache_.Keys();
}

}  // namespace engine
