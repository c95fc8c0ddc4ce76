/*
 * Holds the one store the app reads and writes through, and the defaults a store gets when it does
 * not override them. The installed pointer starts as an empty memory store, is replaced by Install
 * and goes back to an empty one at each app start, so Current has a store to return at all times.
 * Profile paths are only put together here; no folder is made.
 */
#include "platform/prefs/PreferenceStore.h"

#include <cstdlib>

#include "platform/core/AppStatics.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

// Cleared when: an app starts.
std::shared_ptr<PreferenceStore>& installed() {
    // Made on first use, so code running during static initialisation finds it ready.
    static std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
    return store;
}

AppStatics::OnAppStart resetStore{[] { installed() = std::make_shared<MemoryPreferenceStore>(); }};

std::filesystem::path UserDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) {
        return std::filesystem::path(xdg);
    }
    const char* home = std::getenv("HOME");
    if (home && *home) {
        return std::filesystem::path(home) / ".local" / "share";
    }
    // No home at all (a bare service account): keep the profile beside the working folder.
    return std::filesystem::current_path();
}

}  // namespace

const std::string& PreferenceStore::SaveProblem() const {
    static const std::string none;
    return none;
}

void PreferenceStore::WriteTogether(const PreferenceChanges& changes, WriteSafety) {
    // Collects the values this batch has produced so far, so a later add to the same key builds on
    // them and not on the store. If the store holds 5, a set to 10 and an add of 3 become the
    // entries 10 and 13.
    MemoryPreferenceStore sums;
    PreferenceEntries entries;
    for (const PreferenceChange& change : changes) {
        PreferenceValue value = change.value;
        if (change.kind == PreferenceChange::Kind::Add) {
            const int base = sums.HasKey(change.key) ? sums.GetInt(change.key) : GetInt(change.key, 0);
            value = MemoryPreferenceStore::SaturatingAdd(base, std::get<int>(change.value));
        }
        sums.Put(change.key, value);
        entries.emplace_back(change.key, std::move(value));
    }
    SetTogether(entries);
}

PreferenceStore& PreferenceStore::Current() {
    return *installed();
}

std::shared_ptr<PreferenceStore> PreferenceStore::CurrentShared() {
    return installed();
}

void PreferenceStore::Install(std::shared_ptr<PreferenceStore> store) {
    installed() = store ? std::move(store) : std::make_shared<MemoryPreferenceStore>();
}

std::filesystem::path PreferenceStore::DefaultProfilePath() {
    return ProfilePathIn(UserDataDirectory() / "sniper");
}

std::filesystem::path PreferenceStore::ProfilePathIn(const std::filesystem::path& directory) {
    return directory / "profile.db";
}

}  // namespace engine
