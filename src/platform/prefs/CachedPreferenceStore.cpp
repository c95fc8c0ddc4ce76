/*
 * Answers reads by handing each one to cache_, so the rules for absent keys and types are those of
 * the memory store. Nothing here fills or changes cache_: a derived store must update it along
 * with its storage.
 */
#include "platform/prefs/CachedPreferenceStore.h"

namespace engine {

int CachedPreferenceStore::GetInt(std::string_view key, int absent) const {
    return cache_.GetInt(key, absent);
}

float CachedPreferenceStore::GetFloat(std::string_view key, float absent) const {
    return cache_.GetFloat(key, absent);
}

std::string CachedPreferenceStore::GetString(std::string_view key, std::string_view absent) const {
    return cache_.GetString(key, absent);
}

bool CachedPreferenceStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

PreferenceType CachedPreferenceStore::TypeOf(std::string_view key) const {
    return cache_.TypeOf(key);
}

std::vector<std::string> CachedPreferenceStore::Keys() const {
    return cache_.Keys();
}

}  // namespace engine
