#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The profile on disk: one SQLite file. Reads come from an in-memory copy;
// every change is written through at once (WAL, synchronous=NORMAL), so a
// write that returned survives the process being killed. A file that cannot
// be opened, is not a database or fails its integrity check is moved aside
// (kept beside it as "<name>.corrupt-<n>") with a warning, and a fresh profile
// starts: the game never crashes on its profile. If even a fresh file cannot
// be made, the store keeps working in memory and says so in the log.
class SqlitePreferenceStore : public PreferenceStore {
  public:
    explicit SqlitePreferenceStore(std::filesystem::path path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int GetInt(std::string_view key, int absent = 0) const override;
    float GetFloat(std::string_view key, float absent = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view absent = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    PreferenceType TypeOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

    const std::filesystem::path& path() const { return path_; }
    // False when the file could not be used at all and changes stay in memory.
    bool IsPersistent() const { return db_ != nullptr; }
    // Where a damaged file was moved at open; empty when the file was sound.
    const std::filesystem::path& setAsidePath() const { return setAside_; }

  private:
    bool OpenDatabase();
    bool CheckIntegrity();
    bool PrepareStatements();
    bool LoadAll();
    void CloseDatabase();
    bool SetAsideDamagedFile(std::string_view reason);
    void WriteThrough(std::string_view key, const MemoryPreferenceStore::Value& value);
    void DeleteThrough(std::string_view key);
    void ReportWriteFailure(std::string_view what);

    std::filesystem::path path_;
    std::filesystem::path setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool writeFailureReported_ = false;
    // The read copy; cleared when: DeleteAll.
    MemoryPreferenceStore cache_;
};

}  // namespace engine
