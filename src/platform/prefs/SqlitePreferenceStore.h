#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/CachedPreferenceStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The profile on disk: one SQLite file. Reads come from an in-memory copy;
// every change is written through at once (WAL, synchronous=NORMAL), so a
// write that returned survives the process being killed; a Lasting write is also
// synced to the disk before it returns, so it survives the power going.
//
// Only a file SQLite has read and found to be no database, or unsound, is
// moved aside (kept beside it as "<name>.corrupt-<n>") for a fresh profile.
// A journal beside it that is not its own is kept aside with a copy of it, and
// the file plays on without it. Anything other than a plain file in its place (a
// folder, a pipe, a device) is refused: the session plays in memory and says why.
// Any other trouble (a full disk, an I/O error, a read-only folder, a lock
// held elsewhere) leaves the file exactly as it is: the game plays on a copy of
// whatever could be read, keeps this session's changes in memory, says why in
// SaveProblem and writes them all in one go as soon as the disk takes them.
class SqlitePreferenceStore : public CachedPreferenceStore {
  public:
    struct Options {
        // A lock held by another program is waited for this long, never forever.
        int busyTimeoutMs = 2000;
        // How often a change made while earlier ones wait tries them again (the app also asks
        // about once a second of play, through RetryHeldChanges).
        double retrySeconds = 5.0;
    };

    explicit SqlitePreferenceStore(std::filesystem::path path);
    SqlitePreferenceStore(std::filesystem::path path, Options options);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    int AddInt(std::string_view key, int delta) override;
    void SetTogether(const PreferenceEntries& entries) override;
    void WriteTogether(const PreferenceChanges& changes, WriteSafety safety = WriteSafety::Normal) override;
    void RetryHeldChanges() override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    const std::string& SaveProblem() const override { return problem_; }

    const std::filesystem::path& path() const { return path_; }
    // False when this session's changes can never reach the file: it could not be read at all,
    // so writing to it later could only overwrite what the player had.
    bool IsPersistent() const { return onDisk_; }
    // True while changes wait in memory for the disk.
    bool HasUnsavedChanges() const { return !pending_.empty() || pendingDeleteAll_; }
    // Where a damaged file was moved at open; empty when the file was sound.
    const std::filesystem::path& setAsidePath() const { return setAside_; }

  private:
    // A change kept in memory until the disk takes it.
    struct Change {
        enum class Kind { Set, Add, Remove };
        Kind kind = Kind::Set;
        PreferenceValue value;  // the delta, for Add
    };
    // What trying the file came to.
    struct Attempt {
        int code = 0;
        std::string reason;
        bool damaged = false;
        bool ok() const { return code == 0; }
    };

    void Open();
    bool RefuseWhatIsNoFile();
    void SetAsideForeignJournal();
    Attempt OpenReadWrite(MemoryPreferenceStore& into);
    Attempt CheckIntegrity();
    int TakeProfileNumber();
    int PrepareStatements();
    int LoadAll(sqlite3* db, MemoryPreferenceStore& into) const;
    bool ReadCopy(MemoryPreferenceStore& into) const;
    void PlayOnReadCopy(const Attempt& failed);
    void CloseDatabase();
    bool SetAsideDamagedFile(std::string_view reason);

    bool WritesGoStraightThrough() const;
    void SetValue(std::string_view key, PreferenceValue value);
    int WriteValue(std::string_view key, const PreferenceValue& value);
    int AddInDatabase(std::string_view key, int delta, int& sum);
    int RemoveFromDatabase(std::string_view key);
    int RemoveAllFromDatabase();
    template <typename Writes>
    int RunTogether(Writes writes, WriteSafety safety = WriteSafety::Normal);
    int WriteChanges(const PreferenceChanges& changes, std::vector<int>& sums);
    int WritePending();

    void KeepForLater(std::string_view key, Change change);
    void WriteFailed(int code);
    void RetryWhenDue();
    bool TryWritingPending();
    std::string Reason(int code) const;
    std::string Describe(int code) const;

    std::filesystem::path path_;
    Options options_;
    std::filesystem::path setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* add_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    // Stamps the profile's number on the first page inside every write.
    sqlite3_stmt* stampNumber_ = nullptr;
    // The profile's own number, which tells its journal from another's. Set at open.
    uint32_t number_ = 0;
    // Cleared when: never; set once at open.
    bool onDisk_ = true;
    // Changes the disk has not taken yet, one per key, and whether the whole profile was erased
    // before them. Cleared when: they are written.
    std::map<std::string, Change, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    // Why changes are not being written; cleared when they are.
    std::string problem_;
    std::chrono::steady_clock::time_point lastTry_{};
};

}  // namespace engine
