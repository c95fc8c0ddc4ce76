/*
 * Reads the game-services configuration from JSON and turns it into identifiers for PlayServices
 * and settings for the local backend. Load reads the file and passes its text to Parse, which
 * checks each entry as it copies it and throws ServicesConfigError at the first one that does not
 * fit, so no half-filled configuration is returned. The achievements and leaderboards sections are
 * required, while localBackend and each of its entries may be left out. ApplyTo then copies the
 * identifiers to the facade, and StorePathBesideProfile finds the place for the backend's store
 * file.
 */
#include "services/ServicesConfig.h"

#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/app/ProfileLock.h"
#include "platform/core/JsonNesting.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "profile/GameData.h"
#include "services/PlayServices.h"

namespace {

// The profile, its journal and index, what is set aside of it, and the lock that keeps a second
// copy off it: a store under any of these names would move or overwrite the player's own files.
bool IsOneOfTheProfilesFiles(const std::string& name) {
    // The profile's bare file name serves as a prefix, which also catches names made by adding to
    // it: were the profile "p.db", then "p.db-journal" would be refused too.
    const std::string profile = engine::PreferenceStore::ProfilePathIn("").filename().string();
    return name == engine::ProfileLock::kFileName || name.starts_with(profile);
}

using nlohmann::json;

// Builds messages of the form "source: achievements.Login.id: reason", so that the faulty entry
// can be found in the file.
[[noreturn]] void Fail(std::string_view source, const std::string& entry, const std::string& reason) {
    throw ServicesConfigError(std::string(source) + ": " + entry + ": " + reason);
}

// The result refers into `parent` and is not a copy, so the parsed document must outlive it.
// `entry` is the dotted path so far, used only in the message.
const json& ObjectAt(std::string_view source, const json& parent, const std::string& key,
                     const std::string& entry) {
    if (!parent.contains(key) || !parent.at(key).is_object()) {
        Fail(source, entry + key, "missing or not an object");
    }
    return parent.at(key);
}

std::string TextAt(std::string_view source, const json& parent, const std::string& key,
                   const std::string& entry) {
    if (!parent.contains(key) || !parent.at(key).is_string()) {
        Fail(source, entry + key, "missing or not a text");
    }
    return parent.at(key).get<std::string>();
}

engine::LocalGameServicesConfig::Entry EntryAt(std::string_view source, const json& group,
                                               const std::string& key, const std::string& entry) {
    const json& item = ObjectAt(source, group, key, entry);
    engine::LocalGameServicesConfig::Entry out;
    out.id = TextAt(source, item, "id", entry + key + ".");
    // The length must match exactly, which catches a cut-off or padded identifier here and not at
    // the first report. size() counts bytes, not letters.
    if (out.id.size() != ServicesConfig::kIdentifierLength) {
        Fail(source, entry + key + ".id",
             "must be " + std::to_string(ServicesConfig::kIdentifierLength) + " characters, is " +
                 std::to_string(out.id.size()));
    }
    // A missing name falls back to the entry's key, such as "Login", and a missing description to
    // an empty text. If either is present it must be text, or the whole configuration is refused.
    out.name = item.contains("name") ? TextAt(source, item, "name", entry + key + ".") : key;
    out.description =
        item.contains("description") ? TextAt(source, item, "description", entry + key + ".") : "";
    return out;
}

}  // namespace

ServicesConfig ServicesConfig::Parse(std::string_view text, std::string_view source) {
    // Checked on the raw text, before a deeply nested document is built in memory.
    if (engine::JsonNesting::DeeperThan(text)) {
        Fail(
            source, "(file)",
            "nests lists and objects deeper than " + std::to_string(engine::JsonNesting::kLimit) + " levels");
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& error) {  // parse errors and numbers out of range
        // Turned into ServicesConfigError, the one type PlayServicesTemplate catches, so a
        // malformed file switches game services off instead of ending start-up.
        Fail(source, "(file)", std::string("not valid JSON: ") + error.what());
    }
    if (!root.is_object()) {
        Fail(source, "(file)", "not an object");
    }
    ServicesConfig config;
    const json& achievements = ObjectAt(source, root, "achievements", "");
    const json& leaderboards = ObjectAt(source, root, "leaderboards", "");
    // Pairs a key in the file with the member its identifier goes to, so one loop fills both the
    // facade's identifiers and the backend's list.
    struct Slot {
        const char* key;
        std::string* id;
    };
    // Every key listed here must be in the file. The backend's entries keep this order, whatever
    // order the file has.
    for (const Slot& slot :
         {Slot{"Login", &config.loginId}, Slot{"Collector", &config.collectorId},
          Slot{"TheHunter", &config.theHunterId}, Slot{"TheExecutioner", &config.theExecutionerId},
          Slot{"BloodThrust", &config.bloodThrustId}}) {
        auto entry = EntryAt(source, achievements, slot.key, "achievements.");
        *slot.id = entry.id;
        // Moved only after the identifier has been copied out, since the move may leave the entry
        // empty.
        config.localBackend.achievements.push_back(std::move(entry));
    }
    for (const Slot& slot : {Slot{"HeadShots", &config.headShotsId}, Slot{"MaxScore", &config.maxScoreId}}) {
        auto entry = EntryAt(source, leaderboards, slot.key, "leaderboards.");
        *slot.id = entry.id;
        config.localBackend.leaderboards.push_back(std::move(entry));
    }
    // Without this section, or without one of its entries, the defaults of ServicesConfig stay in
    // place.
    if (root.contains("localBackend")) {
        const json& local = ObjectAt(source, root, "localBackend", "");
        if (local.contains("displayName")) {
            config.localBackend.displayName = TextAt(source, local, "displayName", "localBackend.");
        }
        if (local.contains("storeFile")) {
            config.storeFile = TextAt(source, local, "storeFile", "localBackend.");
            // "saves/store.db" is refused for its parent path. "." and ".." have none, which is
            // why they are tested by name.
            const std::filesystem::path file(config.storeFile);
            // The store stays inside the profile folder: a bare file name only.
            if (config.storeFile.empty() || file.has_parent_path() || file.is_absolute() ||
                config.storeFile == "." || config.storeFile == "..") {
                Fail(source, "localBackend.storeFile", "must be a plain file name");
            }
            if (IsOneOfTheProfilesFiles(config.storeFile)) {
                Fail(source, "localBackend.storeFile",
                     "must not name one of the profile's own files (" + config.storeFile + ")");
            }
        }
        if (local.contains("signInDelay")) {
            // The type is tested first, because get<double>() on a text would throw the JSON
            // library's own exception and not ServicesConfigError. Whole and fractional numbers
            // both pass, and 0 is allowed.
            if (!local.at("signInDelay").is_number() || local.at("signInDelay").get<double>() < 0.0) {
                Fail(source, "localBackend.signInDelay", "must be a number of seconds, 0 or more");
            }
            config.localBackend.signInDelay = local.at("signInDelay").get<double>();
        }
        if (local.contains("signInSucceeds")) {
            if (!local.at("signInSucceeds").is_boolean()) {
                Fail(source, "localBackend.signInSucceeds", "must be true or false");
            }
            config.localBackend.signInSucceeds = local.at("signInSucceeds").get<bool>();
        }
    }
    return config;
}

// The path doubles as the source named in messages from Parse. A file that cannot be opened fails
// with the same exception type as a faulty one.
ServicesConfig ServicesConfig::Load(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw ServicesConfigError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

std::filesystem::path ServicesConfig::ShippedPath() {
    return GameData::DataDirectory() / "services.json";
}

// Gives a path only when the current store is an SQLite one that persists; otherwise the result is
// empty, which PlayServicesTemplate takes as the sign to use a keeper. The shared pointer keeps
// the store alive while its path is read.
std::filesystem::path ServicesConfig::StorePathBesideProfile(const std::string& storeFile) {
    const auto store = engine::PreferenceStore::CurrentShared();
    if (const auto* onDisk = dynamic_cast<const engine::SqlitePreferenceStore*>(store.get());
        onDisk && onDisk->IsPersistent()) {
        return onDisk->path().parent_path() / storeFile;
    }
    return {};
}

// Copies identifiers only. The local backend's settings are passed on separately by
// PlayServicesTemplate, and a new identifier needs a line here as well as a slot in Parse.
void ServicesConfig::ApplyTo(PlayServices& services) const {
    services.loginId = loginId;
    services.collectorId = collectorId;
    services.theHunterId = theHunterId;
    services.theExecutionerId = theExecutionerId;
    services.bloodThrustId = bloodThrustId;
    services.headShotsId = headShotsId;
    services.maxScoreId = maxScoreId;
}
