/*
 * Keeps the profile in an SQLite file while answering reads from cache_. Open clears away a
 * foreign journal or a damaged file, loads the rows it can use into the cache and, if the file
 * cannot be opened, plays on from memory. A change runs in one transaction; when that fails, or
 * earlier changes already wait, it goes to the cache and to pending_, where changes to one key are
 * merged. TryWritingPending later writes the whole queue at once and reloads the cache. When
 * onDisk_ is false, the file is not written again this session.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/JournalOwner.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite stores each value as it was bound; LoadAll
// relies on this to tell ints, floats and strings apart.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
// The sum is made in the file itself, so another writer's increment in between is never lost; it
// stops at the 32-bit limits the profile's ints have.
constexpr const char* kAdd =
    "INSERT INTO prefs (key, value) VALUES (?1, MAX(-2147483648, MIN(2147483647, ?2))) "
    "ON CONFLICT (key) DO UPDATE SET value = MAX(-2147483648, MIN(2147483647, "
    "CASE WHEN typeof(value) = 'integer' THEN value ELSE 0 END + ?2)) RETURNING value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a prepared statement to its end and makes it ready for the next use.
int RunToEnd(sqlite3_stmt* statement) {
    int result = sqlite3_step(statement);
    while (result == SQLITE_ROW) {
        result = sqlite3_step(statement);
    }
    // Text is bound by pointer, so the bindings are dropped before the caller's strings go away.
    // The step's result is the one returned; the reset would only repeat its error.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

void BindValue(sqlite3_stmt* statement, int index, const PreferenceValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Every finite float fits a double exactly, so the cast back in LoadAll gives the same
        // float.
        sqlite3_bind_double(statement, index, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
}

// "file:" address of a path, with the characters an address gives meaning to escaped.
std::string FileAddress(const std::filesystem::path& path, const char* query) {
    // With "?mode=ro", the path /tmp/a#b?.db becomes file:/tmp/a%23b%3f.db?mode=ro; unescaped, its
    // # would cut the name short.
    std::string address = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        switch (c) {
            case '%':
                address += "%25";
                break;
            case '?':
                address += "%3f";
                break;
            case '#':
                address += "%23";
                break;
            default:
                address += c;
        }
    }
    return address + query;
}

// The tables a file holds, read without writing anything; -1 when it cannot be read.
int TablesIn(const std::filesystem::path& path) {
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        sqlite3_stmt* count = nullptr;
        int tables = -1;
        if (sqlite3_open_v2(FileAddress(path, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &count, nullptr) == SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW) {
            tables = sqlite3_column_int(count, 0);
        }
        sqlite3_finalize(count);
        sqlite3_close_v2(db);
        if (tables >= 0) {
            return tables;
        }
    }
    return -1;
}

// An empty file, or one a first launch left with a header and no table before the disk gave out,
// is a fresh profile: nothing in it can be lost by writing.
bool HoldsAProfile(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) {
        return false;
    }
    const auto size = std::filesystem::file_size(path, error);
    // A file whose size or tables cannot be read counts as a profile, so it is not taken for a
    // fresh one: TablesIn gives -1 then, which is not 0.
    if (error) {
        return true;
    }
    return size > 0 && TablesIn(path) != 0;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// A number no profile shares by chance, kept positive so it reads the same everywhere.
uint32_t NewProfileNumber() {
    std::random_device random;
    // The result lies in 1 to 0x7ffffffe: 0 is left out because it means a profile without a
    // number.
    return 1 + random() % 0x7ffffffeu;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path)
    : SqlitePreferenceStore(std::move(path), Options{}) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Options options)
    : path_(std::move(path)), options_(options) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // The last chance for changes the disk refused earlier.
    if (HasUnsavedChanges() && onDisk_) {
        TryWritingPending();
    }
    CloseDatabase();
}

void SqlitePreferenceStore::Open() {
    std::error_code error;
    if (path_.has_parent_path()) {
        std::filesystem::create_directories(path_.parent_path(), error);
    }
    if (RefuseWhatIsNoFile()) {
        return;
    }
    // This must come before anything opens the path, since SQLite would replay the journal into
    // the file on opening it.
    SetAsideForeignJournal();
    // Rows go to a separate store first, so the cache takes them only when the whole open has
    // worked.
    MemoryPreferenceStore read;
    Attempt attempt = DamagedFile::IsPlainlyNotADatabase(path_)
                          ? Attempt{SQLITE_NOTADB, sqlite3_errstr(SQLITE_NOTADB), true}
                          : OpenReadWrite(read);
    // Only a file of ours is moved: a folder or device in its place is left alone.
    if (!attempt.ok() && attempt.damaged && std::filesystem::is_regular_file(path_, error) &&
        SetAsideDamagedFile(attempt.reason)) {
        // The failed attempt may have loaded some rows before it met the damage, and the fresh
        // profile must not inherit them. There is one second attempt and no more.
        read = MemoryPreferenceStore();
        attempt = OpenReadWrite(read);
    }
    if (attempt.ok()) {
        cache_ = std::move(read);
        return;
    }
    PlayOnReadCopy(attempt);
}

bool SqlitePreferenceStore::RefuseWhatIsNoFile() {
    // Opening a pipe or a device to read it could wait forever; a folder cannot be opened at all.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::filesystem::path file = WithSuffix(path_, suffix);
        std::error_code error;
        const std::filesystem::file_type type = std::filesystem::status(file, error).type();
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular ||
            type == std::filesystem::file_type::none) {
            continue;
        }
        const bool folder = type == std::filesystem::file_type::directory;
        // With onDisk_ false and no database open, changes live in memory and no retry touches the
        // path.
        onDisk_ = false;
        problem_ = folder ? "a folder stands where the profile file should be"
                          : "something that is not a file stands where the profile should be";
        Log::Error("Profile " + file.string() + (folder ? " is a folder" : " is not a plain file") +
                   ", not a profile file: move it away; this session's progress will not be kept");
        return true;
    }
    return false;
}

void SqlitePreferenceStore::SetAsideForeignJournal() {
    const std::string why = JournalOwner::WhyForeign(path_);
    if (why.empty()) {
        return;
    }
    const std::filesystem::path aside = DamagedFile::SetAsideJournal(path_);
    if (aside.empty()) {
        Log::Error("Profile " + path_.string() + ": the journal beside it is not its own (" + why +
                   ") and cannot be moved aside");
        return;
    }
    Log::Warning("Profile " + path_.string() + ": the journal beside it is not its own (" + why +
                 "); the pair is kept as " + aside.string() + ", playing on the profile without it");
}

// Runs each step only while the ones before gave SQLITE_OK, so code ends as the first failure. On
// success db_ and the prepared statements stay open; on failure they are closed and the store
// passed in may hold part of the rows, so callers must not use it then. TryWritingPending also
// uses this to reopen the file.
SqlitePreferenceStore::Attempt SqlitePreferenceStore::OpenReadWrite(MemoryPreferenceStore& into) {
    CloseDatabase();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
        // The first statement that reads the header is where a file of other bytes shows up.
        code = Exec(db_, "PRAGMA journal_mode=WAL");
    }
    if (code == SQLITE_OK) {
        code = Exec(db_, "PRAGMA synchronous=NORMAL");
    }
    if (code == SQLITE_OK) {
        if (Attempt check = CheckIntegrity(); !check.ok()) {
            CloseDatabase();
            return check;
        }
        code = Exec(db_, kCreateTable);
    }
    if (code == SQLITE_OK) {
        code = TakeProfileNumber();
    }
    if (code == SQLITE_OK) {
        code = PrepareStatements();
    }
    if (code == SQLITE_OK) {
        code = LoadAll(db_, into);
    }
    if (code == SQLITE_OK) {
        return {};
    }
    // The reason is read before closing, because it may come from the connection's own message.
    Attempt failed{code, Reason(code), DamagedFile::IsDamage(code)};
    CloseDatabase();
    return failed;
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (code != SQLITE_OK) {
        return Attempt{code, Reason(code), DamagedFile::IsDamage(code)};
    }
    Attempt verdict;
    code = sqlite3_step(check);
    if (code == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        // Copied because the next step invalidates the column's text.
        const std::string first = text ? reinterpret_cast<const char*>(text) : "";
        // A sound file answers one row "ok"; anything else lists what is wrong.
        if (first != "ok" || sqlite3_step(check) != SQLITE_DONE) {
            verdict = Attempt{SQLITE_CORRUPT, "its integrity check found: " + first, true};
        }
    } else if (code != SQLITE_DONE) {
        verdict = Attempt{code, Reason(code), DamagedFile::IsDamage(code)};
    }
    sqlite3_finalize(check);
    return verdict;
}

int SqlitePreferenceStore::TakeProfileNumber() {
    sqlite3_stmt* read = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &read, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(read)) == SQLITE_ROW) {
        number_ = static_cast<uint32_t>(sqlite3_column_int(read, 0));
        code = SQLITE_OK;
    }
    sqlite3_finalize(read);
    // A profile made before profiles had numbers gets one with its next write.
    if (number_ == 0) {
        number_ = NewProfileNumber();
    }
    return code;
}

int SqlitePreferenceStore::PrepareStatements() {
    const std::string stamp = "PRAGMA user_version = " + std::to_string(number_);
    const std::pair<const char*, sqlite3_stmt**> statements[] = {{kUpsert, &upsert_},
                                                                 {kAdd, &add_},
                                                                 {kDelete, &delete_},
                                                                 {kDeleteAll, &deleteAll_},
                                                                 {stamp.c_str(), &stampNumber_}};
    for (const auto& [sql, statement] : statements) {
        if (const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            code != SQLITE_OK) {
            return code;
        }
    }
    return SQLITE_OK;
}

int SqlitePreferenceStore::LoadAll(sqlite3* db, MemoryPreferenceStore& into) const {
    sqlite3_stmt* select = nullptr;
    if (const int code = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr); code != SQLITE_OK) {
        return code;
    }
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The size is asked for after the text, so it counts the bytes of the UTF-8 form just
        // returned, and a zero byte inside does not cut the string.
        std::string_view keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 value = sqlite3_column_int64(select, 1);
                // Only this store writes the file, and it writes 32-bit ints; a wider one is not ours.
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                    into.Put(keyText, static_cast<int>(value));
                }
                break;
            }
            case SQLITE_FLOAT: {
                // A number no float can hold (an edit by hand) reads as absent, never as inf.
                const float value = static_cast<float>(sqlite3_column_double(select, 1));
                if (std::isfinite(value)) {
                    into.Put(keyText, value);
                }
                break;
            }
            case SQLITE_TEXT: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                into.Put(keyText,
                         std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 1))));
                break;
            }
            // Nulls and blobs are skipped: the key reads as absent while its row stays in the
            // file.
            default:
                break;
        }
    }
    sqlite3_finalize(select);
    return step == SQLITE_DONE ? SQLITE_OK : step;
}

bool SqlitePreferenceStore::ReadCopy(MemoryPreferenceStore& into) const {
    // Read-only first, which still sees what a killed run left in the journal; then as an
    // unchanging file, which needs no journal index where none can be made (a full disk, a
    // read-only folder).
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX;
        // New for each try, so rows from a first try that broke off never mix with the second's.
        MemoryPreferenceStore read;
        const bool loaded =
            sqlite3_open_v2(FileAddress(path_, query).c_str(), &db, flags, nullptr) == SQLITE_OK &&
            LoadAll(db, read) == SQLITE_OK;
        sqlite3_close_v2(db);
        if (loaded) {
            into = std::move(read);
            return true;
        }
    }
    return false;
}

// Settles what the session plays on after the file could not be opened for writing. db_ is closed
// in each case, so changes are queued, and onDisk_ decides whether the queue may be written later.
// The fresh profile case has to be tested before ReadCopy, which fails on a file without the table
// and would make an empty file look unreadable.
void SqlitePreferenceStore::PlayOnReadCopy(const Attempt& failed) {
    problem_ = Describe(failed.code);
    std::string kept;
    if (failed.damaged) {
        onDisk_ = false;
        problem_ = "the profile is damaged and cannot be replaced";
        kept = "it is damaged and cannot be moved aside; this session's progress will not be kept";
    } else if (!HoldsAProfile(path_)) {
        kept = "playing on a fresh profile, written as soon as the disk allows";
    } else if (ReadCopy(cache_)) {
        kept =
            "the file is kept as it is; playing on what it holds, changes written as soon as the disk allows";
    } else {
        // Nothing of it could be read: writing this session over it later could only lose what it holds.
        onDisk_ = false;
        problem_ += ", and nothing of this session will be kept";
        kept = "the file is kept as it is; this session's progress will not be kept";
    }
    Log::Error("Profile " + path_.string() + " cannot be written (" + failed.reason + "); " + kept);
}

// Statements go before the connection, because sqlite3_close_v2 keeps a connection alive until its
// last statement is finalised. Pointers are nulled, so a second call does nothing.
void SqlitePreferenceStore::CloseDatabase() {
    for (sqlite3_stmt** statement : {&upsert_, &add_, &delete_, &deleteAll_, &stampNumber_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool SqlitePreferenceStore::SetAsideDamagedFile(std::string_view reason) {
    // The connection must let go of the file before it and its journal are renamed.
    CloseDatabase();
    setAside_ = DamagedFile::SetAside(path_);
    if (setAside_.empty()) {
        return false;
    }
    Log::Warning("Profile " + path_.string() + " is damaged (" + std::string(reason) + "); kept as " +
                 setAside_.string() + ", starting a fresh profile");
    return true;
}

std::string SqlitePreferenceStore::Describe(int code) const {
    // A full disk often shows up as an I/O error (the journal index cannot grow): ask the disk.
    constexpr std::uintmax_t kAlmostNothing = 256 * 1024;
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(path_.parent_path(), error);
    // Extended codes such as 4874 (19 * 256 + 10) are cut to their low byte, 10, which is
    // SQLITE_IOERR. With 100 KiB free, below the 256 KiB line, that error is told as a full disk.
    if ((code & 0xff) == SQLITE_IOERR && !error && space.available < kAlmostNothing) {
        return DamagedFile::Describe(SQLITE_FULL);
    }
    return DamagedFile::Describe(code);
}

// By the time WriteFailed asks, RunTogether's ROLLBACK may have replaced the connection's message,
// so the text of the code itself is the fallback.
std::string SqlitePreferenceStore::Reason(int code) const {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    // The connection's message can lag behind the code it was asked about ("not an error").
    return code != SQLITE_OK && message == sqlite3_errstr(SQLITE_OK) ? sqlite3_errstr(code) : message;
}

bool SqlitePreferenceStore::WritesGoStraightThrough() const {
    // Once something waits, later changes queue behind it so the file never sees them out of order.
    return db_ && !HasUnsavedChanges();
}

// Binding by pointer is enough because the statement runs to its end before key and value can go
// away.
int SqlitePreferenceStore::WriteValue(std::string_view key, const PreferenceValue& value) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    BindValue(upsert_, 2, value);
    return RunToEnd(upsert_);
}

// RETURNING hands the new value back as a row, read before the next step; stepping on to
// SQLITE_DONE finishes the statement. SQLite adds in 64 bits and then limits, so 2147483640 plus
// 100 is stored and returned as 2147483647. sum is left alone when no row comes.
int SqlitePreferenceStore::AddInDatabase(std::string_view key, int delta, int& sum) {
    sqlite3_bind_text(add_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(add_, 2, delta);
    int result = sqlite3_step(add_);
    if (result == SQLITE_ROW) {
        sum = sqlite3_column_int(add_, 0);
    }
    while (result == SQLITE_ROW) {
        result = sqlite3_step(add_);
    }
    sqlite3_reset(add_);
    sqlite3_clear_bindings(add_);
    return result == SQLITE_DONE ? SQLITE_OK : result;
}

int SqlitePreferenceStore::RemoveFromDatabase(std::string_view key) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return RunToEnd(delete_);
}

int SqlitePreferenceStore::RemoveAllFromDatabase() {
    return RunToEnd(deleteAll_);
}

// Runs writes inside one transaction and returns SQLITE_OK or the first code that is not. writes
// must return an SQLite code and stop at its first failure; after a failure nothing of it stays in
// the file, so callers can queue the same changes without doubling an add. The synchronous setting
// is changed outside the transaction, as SQLite does not allow that inside one.
template <typename Writes>
int SqlitePreferenceStore::RunTogether(Writes writes, WriteSafety safety) {
    // A full sync costs a wait for the disk at every commit, so only the writes that ask for it
    // pay it; the setting goes back at once.
    const bool lasting = safety == WriteSafety::Lasting;
    if (lasting) {
        Exec(db_, "PRAGMA synchronous=FULL");
    }
    // IMMEDIATE takes the write lock at the start, so a wait for another writer, up to
    // busyTimeoutMs, happens here and not halfway through the writes.
    int code = Exec(db_, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK) {
        // The stamp puts the first page, and the profile's number on it, into every commit.
        code = RunToEnd(stampNumber_);
        if (code == SQLITE_OK) {
            code = writes();
        }
        if (code == SQLITE_OK) {
            code = Exec(db_, "COMMIT");
        }
        if (code != SQLITE_OK) {
            // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
            // The rollback's own result is ignored, since SQLite has already rolled back after
            // some errors.
            Exec(db_, "ROLLBACK");
        }
    }
    if (lasting) {
        Exec(db_, "PRAGMA synchronous=NORMAL");
    }
    return code;
}

// Leaves one entry in sums for each change, with 0 for a set, so that WriteTogether can match
// sums[i] to changes[i]. After a failure the list is short and must not be used.
int SqlitePreferenceStore::WriteChanges(const PreferenceChanges& changes, std::vector<int>& sums) {
    sums.clear();
    for (const PreferenceChange& change : changes) {
        int sum = 0;
        const int code = change.kind == PreferenceChange::Kind::Set
                             ? WriteValue(change.key, change.value)
                             : AddInDatabase(change.key, std::get<int>(change.value), sum);
        if (code != SQLITE_OK) {
            return code;
        }
        sums.push_back(sum);
    }
    return SQLITE_OK;
}

int SqlitePreferenceStore::WritePending() {
    // The wipe comes first because DeleteAll empties pending_: what is queued now was changed
    // after it. Each key is there once, so the order among keys does not matter. DeleteAll
    // followed by setting gold to 5 leaves gold as the only row.
    if (pendingDeleteAll_) {
        if (const int code = RemoveAllFromDatabase(); code != SQLITE_OK) {
            return code;
        }
    }
    for (const auto& [key, change] : pending_) {
        int sum = 0;
        const int code = change.kind == Change::Kind::Set ? WriteValue(key, change.value)
                         : change.kind == Change::Kind::Add
                             ? AddInDatabase(key, std::get<int>(change.value), sum)
                             : RemoveFromDatabase(key);
        if (code != SQLITE_OK) {
            return code;
        }
    }
    return SQLITE_OK;
}

// Merges a change into the one already waiting for its key. Adds of 3 and 4 wait as an add of 7,
// to be applied to whatever the file holds by then, so another writer's increments count. A set to
// 10 and an add of 5 become a set to 15; a waiting string counts as 0, so the same add gives a set
// to 5. A set or a removal replaces what was there.
void SqlitePreferenceStore::KeepForLater(std::string_view key, Change change) {
    auto held = pending_.find(key);
    if (held == pending_.end()) {
        pending_.emplace(std::string(key), std::move(change));
        return;
    }
    Change& earlier = held->second;
    if (change.kind == Change::Kind::Add && earlier.kind != Change::Kind::Remove) {
        // Two adds stay an add; an add after a set is a set of the sum.
        const int base = earlier.kind == Change::Kind::Add || std::holds_alternative<int>(earlier.value)
                             ? std::get<int>(earlier.value)
                             : 0;
        earlier.value = MemoryPreferenceStore::SaturatingAdd(base, std::get<int>(change.value));
        return;
    }
    if (change.kind == Change::Kind::Add) {
        // Removed and then added to: the sum starts from nothing.
        earlier = Change{Change::Kind::Set, change.value};
        return;
    }
    earlier = std::move(change);
}

void SqlitePreferenceStore::WriteFailed(int code) {
    // Noting the time holds off the RetryWhenDue that callers run straight after this, until
    // retrySeconds have passed.
    lastTry_ = std::chrono::steady_clock::now();
    // Taken before problem_ is overwritten: a run of failures is logged once, until a success
    // clears it.
    const bool firstFailure = problem_.empty();
    problem_ = Describe(code);
    if (firstFailure) {
        Log::Error("Profile " + path_.string() + ": a write failed (" + Reason(code) +
                   "); changes are kept in memory and written as soon as the disk takes them");
    }
}

// Tries at once, without the retrySeconds wait, and restarts that wait for RetryWhenDue.
void SqlitePreferenceStore::RetryHeldChanges() {
    if (onDisk_ && HasUnsavedChanges()) {
        lastTry_ = std::chrono::steady_clock::now();
        TryWritingPending();
    }
}

// Called after a change has been queued. The time is noted before the try, so a failed one is not
// repeated with the very next change.
void SqlitePreferenceStore::RetryWhenDue() {
    if (!onDisk_) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - lastTry_ < std::chrono::duration<double>(options_.retrySeconds)) {
        return;
    }
    lastTry_ = now;
    TryWritingPending();
}

bool SqlitePreferenceStore::TryWritingPending() {
    if (!db_) {
        // What the reopened file holds is not put in the cache yet, as the cache has newer changes
        // the file lacks.
        MemoryPreferenceStore ignored;
        if (!OpenReadWrite(ignored).ok()) {
            return false;
        }
    }
    // Held changes may hold a reward: they are written as the most careful of them asked.
    const int code = RunTogether([this] { return WritePending(); }, WriteSafety::Lasting);
    if (code != SQLITE_OK) {
        problem_ = Describe(code);
        return false;
    }
    // Only after the commit, so a failed try leaves the queue whole.
    pending_.clear();
    pendingDeleteAll_ = false;
    MemoryPreferenceStore written;
    // The file now has the true sums: adds were made on its own values, which may include another
    // writer's. If the reload fails, the cache stays as it was and the changes still count as
    // saved.
    if (LoadAll(db_, written) == SQLITE_OK) {
        cache_ = std::move(written);
    }
    problem_.clear();
    Log::Info("Profile " + path_.string() + ": the disk takes writes again; every change is saved");
    return true;
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    SetValue(key, value);
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    SetValue(key, value);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    SetValue(key, std::string(value));
}

// Writes the file first and the cache on success. If the write fails or others already wait, the
// cache takes the value at once, so reads see it, and the change is queued. value is moved only at
// its last use on each path, as the lambda still refers to it.
void SqlitePreferenceStore::SetValue(std::string_view key, PreferenceValue value) {
    if (WritesGoStraightThrough()) {
        const int code = RunTogether([&] { return WriteValue(key, value); });
        if (code == SQLITE_OK) {
            cache_.Put(key, std::move(value));
            return;
        }
        WriteFailed(code);
    }
    cache_.Put(key, value);
    KeepForLater(key, Change{Change::Kind::Set, std::move(value)});
    RetryWhenDue();
}

void SqlitePreferenceStore::SetTogether(const PreferenceEntries& entries) {
    // The cache takes the entries whatever becomes of the write, so both paths below leave reads
    // the same.
    cache_.SetTogether(entries);
    if (WritesGoStraightThrough()) {
        const int code = RunTogether([&] {
            for (const auto& [key, value] : entries) {
                if (const int c = WriteValue(key, value); c != SQLITE_OK) {
                    return c;
                }
            }
            return SQLITE_OK;
        });
        if (code == SQLITE_OK) {
            return;
        }
        WriteFailed(code);
    }
    for (const auto& [key, value] : entries) {
        KeepForLater(key, Change{Change::Kind::Set, value});
    }
    RetryWhenDue();
}

void SqlitePreferenceStore::WriteTogether(const PreferenceChanges& changes, WriteSafety safety) {
    if (changes.empty()) {
        return;
    }
    if (WritesGoStraightThrough()) {
        std::vector<int> sums;
        const int code = RunTogether([&] { return WriteChanges(changes, sums); }, safety);
        if (code == SQLITE_OK) {
            // Adds take the sum the file returned, which can differ from the cache's own value
            // plus the delta when another writer has been at work.
            for (size_t i = 0; i < changes.size(); ++i) {
                const PreferenceChange& change = changes[i];
                cache_.Put(change.key, change.kind == PreferenceChange::Kind::Add ? PreferenceValue(sums[i])
                                                                                  : change.value);
            }
            return;
        }
        WriteFailed(code);
    }
    // safety is not queued, since TryWritingPending writes everything as Lasting.
    for (const PreferenceChange& change : changes) {
        if (change.kind == PreferenceChange::Kind::Add) {
            cache_.AddInt(change.key, std::get<int>(change.value));
            KeepForLater(change.key, Change{Change::Kind::Add, change.value});
        } else {
            cache_.Put(change.key, change.value);
            KeepForLater(change.key, Change{Change::Kind::Set, change.value});
        }
    }
    RetryWhenDue();
}

int SqlitePreferenceStore::AddInt(std::string_view key, int delta) {
    if (WritesGoStraightThrough()) {
        int sum = 0;
        const int code = RunTogether([&] { return AddInDatabase(key, delta, sum); });
        if (code == SQLITE_OK) {
            cache_.Put(key, sum);
            return sum;
        }
        WriteFailed(code);
    }
    cache_.AddInt(key, delta);
    KeepForLater(key, Change{Change::Kind::Add, delta});
    RetryWhenDue();
    // Read after the retry, which may have reloaded the cache with the file's sum.
    return cache_.GetInt(key, 0);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    if (WritesGoStraightThrough()) {
        const int code = RunTogether([&] { return RemoveFromDatabase(key); });
        if (code == SQLITE_OK) {
            return;
        }
        WriteFailed(code);
    }
    // The 0 only fills the field; a removal's value is not read.
    KeepForLater(key, Change{Change::Kind::Remove, 0});
    RetryWhenDue();
}

void SqlitePreferenceStore::DeleteAll() {
    cache_.DeleteAll();
    if (WritesGoStraightThrough()) {
        const int code = RunTogether([this] { return RemoveAllFromDatabase(); });
        if (code == SQLITE_OK) {
            return;
        }
        WriteFailed(code);
    }
    // Changes queued before the wipe no longer matter, and dropping them keeps the rule
    // WritePending relies on, that the wipe comes before everything in pending_.
    pending_.clear();
    pendingDeleteAll_ = true;
    RetryWhenDue();
}

}  // namespace engine
