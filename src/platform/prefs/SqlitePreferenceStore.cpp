#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <limits>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// A lock held by another copy of the game is waited for briefly, never forever.
constexpr int kBusyTimeoutMs = 2000;

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// The first free "<file>.corrupt-<n>" beside the file.
std::filesystem::path FreeSetAsidePath(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = path;
        candidate += ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error) && !error) {
            return candidate;
        }
    }
}

// A journal left by the damaged file must not be replayed into the fresh one.
void MoveJournalAside(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    if (std::filesystem::exists(from, error)) {
        std::filesystem::rename(from, to, error);
        if (error) {
            std::filesystem::remove(from, error);
        }
    }
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code error;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), error);
    }
    if (OpenDatabase()) {
        return;
    }
    const int code = db_ ? sqlite3_errcode(db_) : SQLITE_NOMEM;
    std::string reason = ErrorText(db_);
    // Another running copy holding the lock, a full disk or no memory are no sign of
    // damage: the file is left alone for the next launch.
    const bool transient =
        code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_FULL || code == SQLITE_NOMEM;
    // Only a file of ours is moved: a folder or device in its place is left alone.
    if (!transient && std::filesystem::is_regular_file(path_, error) && SetAsideDamagedFile(reason) &&
        OpenDatabase()) {
        return;
    }
    if (db_) {
        reason = ErrorText(db_);
    }
    Log::Error("Profile " + path_.string() + " cannot be used (" + reason +
               "); this session's progress will not be kept");
    CloseDatabase();
    cache_.DeleteAll();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    CloseDatabase();
}

bool SqlitePreferenceStore::OpenDatabase() {
    CloseDatabase();
    cache_.DeleteAll();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The first statement that reads the header is where a file of other bytes shows up.
    return Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "PRAGMA synchronous=NORMAL") &&
           CheckIntegrity() && Exec(db_, kCreateTable) && PrepareStatements() && LoadAll();
}

bool SqlitePreferenceStore::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK) {
        return false;
    }
    bool sound = false;
    if (sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        sound = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
        // A sound file answers one row "ok"; anything more lists faults.
        sound = sound && sqlite3_step(check) == SQLITE_DONE;
    }
    sqlite3_finalize(check);
    return sound;
}

bool SqlitePreferenceStore::PrepareStatements() {
    return sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) ==
               SQLITE_OK;
}

bool SqlitePreferenceStore::LoadAll() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &select, nullptr) != SQLITE_OK) {
        return false;
    }
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string_view keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 value = sqlite3_column_int64(select, 1);
                // Only this store writes the file, and it writes 32-bit ints; a wider one is not ours.
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                    cache_.Put(keyText, static_cast<int>(value));
                }
                break;
            }
            case SQLITE_FLOAT:
                cache_.Put(keyText, static_cast<float>(sqlite3_column_double(select, 1)));
                break;
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                cache_.Put(keyText, std::string(text ? text : "",
                                                static_cast<size_t>(sqlite3_column_bytes(select, 1))));
                break;
            }
            default:
                break;
        }
    }
    sqlite3_finalize(select);
    return step == SQLITE_DONE;
}

void SqlitePreferenceStore::CloseDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqlitePreferenceStore::SetAsideDamagedFile(std::string_view reason) {
    CloseDatabase();
    const std::filesystem::path aside = FreeSetAsidePath(path_);
    std::error_code error;
    std::filesystem::rename(path_, aside, error);
    if (error) {
        return false;
    }
    setAside_ = aside;
    MoveJournalAside(WithSuffix(path_, "-wal"), WithSuffix(setAside_, "-wal"));
    MoveJournalAside(WithSuffix(path_, "-shm"), WithSuffix(setAside_, "-shm"));
    Log::Warning("Profile " + path_.string() + " is damaged (" + std::string(reason) + "); kept as " +
                 setAside_.string() + ", starting a fresh profile");
    return true;
}

void SqlitePreferenceStore::ReportWriteFailure(std::string_view what) {
    // Once per session: a full disk must not flood the log every frame.
    if (!writeFailureReported_) {
        writeFailureReported_ = true;
        Log::Error("Profile " + path_.string() + ": " + std::string(what) + " failed (" + ErrorText(db_) +
                   "); the change is kept for this session only");
    }
}

void SqlitePreferenceStore::WriteThrough(std::string_view key, const MemoryPreferenceStore::Value& value) {
    if (!db_) {
        return;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int result = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (result != SQLITE_DONE) {
        ReportWriteFailure("writing " + std::string(key));
    }
}

void SqlitePreferenceStore::DeleteThrough(std::string_view key) {
    if (!db_) {
        return;
    }
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int result = sqlite3_step(delete_);
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(delete_);
    if (result != SQLITE_DONE) {
        ReportWriteFailure("deleting " + std::string(key));
    }
}

int SqlitePreferenceStore::GetInt(std::string_view key, int absent) const {
    return cache_.GetInt(key, absent);
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float absent) const {
    return cache_.GetFloat(key, absent);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view absent) const {
    return cache_.GetString(key, absent);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    cache_.SetInt(key, value);
    WriteThrough(key, value);
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    cache_.SetFloat(key, value);
    WriteThrough(key, value);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    MemoryPreferenceStore::Value held{std::string(value)};
    WriteThrough(key, held);
    cache_.Put(key, std::move(held));
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

PreferenceType SqlitePreferenceStore::TypeOf(std::string_view key) const {
    return cache_.TypeOf(key);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    DeleteThrough(key);
}

void SqlitePreferenceStore::DeleteAll() {
    cache_.DeleteAll();
    if (!db_) {
        return;
    }
    const int result = sqlite3_step(deleteAll_);
    sqlite3_reset(deleteAll_);
    if (result != SQLITE_DONE) {
        ReportWriteFailure("erasing the profile");
    }
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
    return cache_.Keys();
}

}  // namespace engine
