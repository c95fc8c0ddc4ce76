/*
 * Keeps achievement progress and leaderboard scores in one SQLite database, reached through a
 * single connection that is a file, plain memory, or memory seeded from a keeper's image. The
 * constructors choose which, setting aside a damaged file and falling back to memory when the file
 * cannot be used. Reports go through Record, which hands a fresh image to the keeper after a
 * success and, when a file write fails, moves the records to memory and tries once more. Queries
 * read whichever database is current, so callers do not notice the move.
 */
#include "platform/gameservices/GameServicesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/prefs/DamagedFile.h"

namespace engine {

namespace {

// One prepared statement, finalised when it goes out of scope.
class Statement {
  public:
    // A null database or SQL that fails to prepare leaves the statement empty, and the object is
    // still usable: Step and Run then return false.
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Warning(std::string("Game services store: ") + sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return stmt_ != nullptr; }
    // Parameters count from 1, while the column readers below count from 0. Bind does not check
    // for an empty statement, so callers test the statement first. SQLITE_TRANSIENT makes SQLite
    // copy the text, so the string may go before the statement runs.
    Statement& Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& Bind(int index, double value) {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    // Step is for queries and is true while there is a row to read; Run is for writes and is true
    // only when the statement finished. A busy or full database makes both false.
    bool Step() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool Run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    double Real(int column) const { return sqlite3_column_double(stmt_, column); }
    // SQLite gives a null pointer for a NULL column, which becomes an empty string here because
    // std::string cannot be built from null.
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

// Tries the file, then a fresh file if the old one was damaged and could be moved, then memory.
// Each step depends on the code left by the one before it, and a failed Open leaves no connection
// behind, so OpenInMemory can follow directly.
GameServicesStore::GameServicesStore(const std::filesystem::path& path) {
    if (path == ":memory:") {
        OpenInMemory();
        return;
    }
    // A file already known not to be a database is never opened; it gets the code SQLite would
    // give, so both cases take the same path below.
    int code = DamagedFile::IsPlainlyNotADatabase(path) ? SQLITE_NOTADB : Open(path);
    std::error_code error;
    // Only a file SQLite read and found damaged is set aside; a full disk, a lock or a read-only
    // folder leaves it as it is.
    if (DamagedFile::IsDamage(code) && std::filesystem::is_regular_file(path, error)) {
        const std::filesystem::path aside = DamagedFile::SetAside(path);
        // An empty path means the damaged file could not be moved. The damage code then stands,
        // and the store goes on in memory instead of opening that file again.
        if (!aside.empty()) {
            Log::Warning("Game services store " + path.string() + " is damaged; kept as " + aside.string() +
                         ", starting fresh");
            code = Open(path);
        }
    }
    if (code == SQLITE_OK) {
        onDisk_ = true;
        return;
    }
    Log::Warning("Game services store " + path.string() + " cannot be written (" +
                 DamagedFile::Describe(code) +
                 "); the file is kept as it is and this run's records stay in memory");
    OpenInMemory();
    // Brings over whatever can still be read, so earlier records show up in this run; if nothing
    // can, the empty tables just made remain.
    CopyIn(path);
}

GameServicesStore::GameServicesStore(std::shared_ptr<StoreImageKeeper> keeper) : keeper_(std::move(keeper)) {
    OpenInMemory();
    if (const std::vector<unsigned char> image = keeper_->Kept(); !image.empty()) {
        LoadImage(image);
    }
}

// Replaces the empty database with the image, or leaves it empty if there is no memory for the
// copy. An image that fails the checks in CreateTables is discarded with its connection.
void GameServicesStore::LoadImage(const std::vector<unsigned char>& image) {
    const auto size = static_cast<sqlite3_int64>(image.size());
    // SQLite takes ownership of this buffer and may resize it, so it has to come from SQLite's own
    // allocator. With FREEONCLOSE it is freed even when deserializing fails, so it must not be
    // freed again after that call.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!db_ || !copy) {
        sqlite3_free(copy);
        return;
    }
    std::copy(image.begin(), image.end(), copy);
    int code = sqlite3_deserialize(db_, "main", copy, size, size,
                                   SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    if (code == SQLITE_OK) {
        code = CreateTables();
    }
    if (code == SQLITE_OK) {
        return;
    }
    // The next record replaces the kept image: a damaged one cannot be read back anyway.
    Log::Warning("Game services store: the kept records are damaged (" + DamagedFile::Describe(code) +
                 "); starting fresh");
    Close();
    OpenInMemory();
}

// Returns the whole database as bytes, or an empty vector when there is no connection or SQLite
// cannot allocate the copy.
std::vector<unsigned char> GameServicesStore::Image() const {
    sqlite3_int64 size = 0;
    unsigned char* bytes = db_ ? sqlite3_serialize(db_, "main", &size, 0) : nullptr;
    std::vector<unsigned char> image(bytes, bytes + (bytes ? size : 0));
    sqlite3_free(bytes);
    return image;
}

GameServicesStore::~GameServicesStore() {
    Close();
}

// Returns SQLITE_OK with db_ open and its tables ready, or an error code with db_ null. A folder
// that cannot be created is not reported here; opening the file then fails and gives the code.
int GameServicesStore::Open(const std::filesystem::path& path) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    int code = sqlite3_open(path.string().c_str(), &db_);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        // Waits up to 2000 milliseconds for another connection's lock before a statement fails as
        // busy.
        sqlite3_busy_timeout(db_, 2000);
        code = CreateTables();
    }
    if (code != SQLITE_OK) {
        Close();
    }
    return code;
}

// Overwrites db_, so any earlier connection must be closed first. SQLite can hand back a
// connection even when opening fails, which is why the failure path still closes.
void GameServicesStore::OpenInMemory() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || CreateTables() != SQLITE_OK) {
        Close();
    }
}

void GameServicesStore::CopyIn(const std::filesystem::path& path) {
    if (!db_) {
        return;
    }
    // Read-only, then as an unchanging file where no journal index can be made.
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        sqlite3* source = nullptr;
        const std::string address = "file:" + std::filesystem::absolute(path).string() + query;
        if (sqlite3_open_v2(address.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            // The backup overwrites the whole destination, including the empty tables. A step of
            // -1 copies all pages in one call, and finish accepts null, so it runs whether or not
            // init succeeded.
            sqlite3_backup* copy = sqlite3_backup_init(db_, "main", source, "main");
            const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
            sqlite3_backup_finish(copy);
            sqlite3_close(source);
            if (copied) {
                // Adds tables or the index if the copied file lacked them.
                CreateTables();
                return;
            }
        } else {
            sqlite3_close(source);
        }
    }
}

// Can run on a new or an existing database, since each CREATE skips what is there. An in-memory
// database keeps its own journal mode and ignores the WAL request without an error, so one script
// serves both kinds.
int GameServicesStore::CreateTables() {
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS achievements ("
        "  id TEXT PRIMARY KEY, progress REAL NOT NULL, unlocked_at INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS scores ("
        "  rowid INTEGER PRIMARY KEY, leaderboard TEXT NOT NULL, score INTEGER NOT NULL,"
        "  reported_at INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, score);";
    char* message = nullptr;
    const int code = sqlite3_exec(db_, schema, nullptr, nullptr, &message);
    sqlite3_free(message);
    if (code != SQLITE_OK) {
        return code;
    }
    // Creating tables can succeed on a file with damaged pages. The check's first row is "ok" for
    // a sound database; another answer, or none, is reported as corruption so that the
    // constructors can start afresh.
    Statement check(db_, "PRAGMA quick_check");
    return check.Step() && check.Text(0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

// SQLite refuses to close a connection that still has unfinalised statements, so each Statement
// must be out of scope before this is called.
void GameServicesStore::Close() {
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

// `write` returns whether its record was stored and may be called twice, so it must prepare its
// statement from the current db_ on each call.
template <typename Write>
void GameServicesStore::Record(Write write) {
    if (write()) {
        if (keeper_) {
            keeper_->Keep(Image());
        }
        return;
    }
    // Read before MoveToMemory, which closes the connection that holds the message.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "no store";
    // The file could not take the record (a full disk, another program's lock): the run goes on
    // in a copy in memory, so nothing reported from now on is lost before the game ends.
    if (onDisk_ && MoveToMemory()) {
        write();
    }
    if (!writeFailureReported_) {
        writeFailureReported_ = true;
        Log::Warning("Game services store: a record could not be written (" + why +
                     "); the file is kept as it is and this run's records stay in memory");
    }
}

// Switches db_ only after the copy is complete; on failure the file stays open and onDisk_ stays
// true, so a later failed write tries the move again.
bool GameServicesStore::MoveToMemory() {
    sqlite3* memory = nullptr;
    if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
        sqlite3_close(memory);
        return false;
    }
    sqlite3_backup* copy = sqlite3_backup_init(memory, "main", db_, "main");
    const bool copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
    sqlite3_backup_finish(copy);
    if (!copied) {
        sqlite3_close(memory);
        return false;
    }
    Close();
    db_ = memory;
    onDisk_ = false;
    return true;
}

// Reports of 40, then 100 at tick T, then 60 leave progress at 100 and the unlock time at T.
void GameServicesStore::ReportProgress(const std::string& id, double progress, uint64_t now) {
    const int64_t unlockedAt = progress >= 100.0 ? static_cast<int64_t>(now) : 0;
    Record([&] {
        // Both assignments see the row as it was before the update, so their order does not
        // matter. A stored unlock time of 0 takes the new value, which is itself 0 below 100
        // percent.
        Statement upsert(db_,
                         "INSERT INTO achievements (id, progress, unlocked_at) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(id) DO UPDATE SET "
                         "  unlocked_at = CASE WHEN achievements.unlocked_at = 0 THEN excluded.unlocked_at "
                         "                     ELSE achievements.unlocked_at END,"
                         "  progress = MAX(achievements.progress, excluded.progress)");
        return upsert && upsert.Bind(1, id).Bind(2, progress).Bind(3, unlockedAt).Run();
    });
}

std::optional<GameServicesStore::Achievement> GameServicesStore::FindAchievement(
    const std::string& id) const {
    Statement query(db_, "SELECT id, progress, unlocked_at FROM achievements WHERE id = ?1");
    if (!query || !query.Bind(1, id).Step()) {
        return std::nullopt;
    }
    return Achievement{query.Text(0), query.Real(1), static_cast<uint64_t>(query.Int(2))};
}

void GameServicesStore::ReportScore(const std::string& leaderboard, int64_t score, uint64_t now) {
    Record([&] {
        Statement insert(db_, "INSERT INTO scores (leaderboard, score, reported_at) VALUES (?1, ?2, ?3)");
        return insert && insert.Bind(1, leaderboard).Bind(2, score).Bind(3, static_cast<int64_t>(now)).Run();
    });
}

// Returns scores in the order they were reported, as row ids grow with each insert.
std::vector<GameServicesStore::Score> GameServicesStore::Scores(const std::string& leaderboard) const {
    std::vector<Score> scores;
    Statement query(db_, "SELECT score, reported_at FROM scores WHERE leaderboard = ?1 ORDER BY rowid");
    if (query) {
        query.Bind(1, leaderboard);
        while (query.Step()) {
            scores.push_back(Score{query.Int(0), static_cast<uint64_t>(query.Int(1))});
        }
    }
    return scores;
}

// For scores reported as 50, 80, 80, 70, the best is the first 80 and the latest is 70, with rank
// 3 of 4. With no scores both stay empty and the numbers stay 0.
GameServicesStore::Standing GameServicesStore::StandingOn(const std::string& leaderboard) const {
    Standing standing;
    Statement best(db_,
                   "SELECT score, reported_at FROM scores WHERE leaderboard = ?1 "
                   "ORDER BY score DESC, rowid ASC LIMIT 1");
    if (best && best.Bind(1, leaderboard).Step()) {
        standing.best = Score{best.Int(0), static_cast<uint64_t>(best.Int(1))};
    }
    // The rank is one more than the number of strictly higher scores, so equal scores share a
    // rank.
    Statement latest(
        db_,
        "SELECT score, reported_at, "
        "  (SELECT COUNT(*) FROM scores AS s WHERE s.leaderboard = ?1 AND s.score > scores.score) + 1, "
        "  (SELECT COUNT(*) FROM scores AS s WHERE s.leaderboard = ?1) "
        "FROM scores WHERE leaderboard = ?1 ORDER BY rowid DESC LIMIT 1");
    if (latest && latest.Bind(1, leaderboard).Step()) {
        standing.latest = Score{latest.Int(0), static_cast<uint64_t>(latest.Int(1))};
        standing.latestRank = static_cast<int>(latest.Int(2));
        standing.count = static_cast<int>(latest.Int(3));
    }
    return standing;
}

}  // namespace engine
