#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// Somewhere a whole store is kept as one image between runs (the browser's storage).
class StoreImageKeeper {
  public:
    virtual ~StoreImageKeeper() = default;
    // The image kept last; empty when there is none.
    virtual std::vector<unsigned char> Kept() = 0;
    // Keeps `image` in place of the last one, all of it or none of it. A refused image is the
    // keeper's to try again, with whatever image came after it.
    virtual void Keep(std::vector<unsigned char> image) = 0;
};

// The local game-services backend's records: unlocked achievements with their
// time, and every leaderboard score reported, in one SQLite file. Every query
// binds its values; nothing the game passes is ever spliced into SQL text.
class GameServicesStore {
  public:
    struct Achievement {
        std::string id;
        double progress = 0.0;
        uint64_t unlockedAt = 0;  // local ticks; 0 while locked
    };
    struct Score {
        int64_t score = 0;
        uint64_t reportedAt = 0;  // local ticks
    };
    struct Standing {
        std::optional<Score> best;
        std::optional<Score> latest;
        int latestRank = 0;  // 1 = the best of the local scores
        int count = 0;
    };

    // ":memory:" keeps the records for this run only. As with the profile, a file SQLite finds
    // damaged is moved aside (numbered, never overwriting an earlier one) and a fresh one
    // started; a file that only cannot be written now is left as it is, and this run's records
    // go to a copy of it in memory.
    explicit GameServicesStore(const std::filesystem::path& path);
    // The records in memory, starting from the keeper's image, which is replaced after each one.
    explicit GameServicesStore(std::shared_ptr<StoreImageKeeper> keeper);
    ~GameServicesStore();
    GameServicesStore(const GameServicesStore&) = delete;
    GameServicesStore& operator=(const GameServicesStore&) = delete;

    bool IsOpen() const { return db_ != nullptr; }

    // Keeps the highest progress reported; the unlock time is the first report of 100 or more.
    void ReportProgress(const std::string& id, double progress, uint64_t now);
    std::optional<Achievement> FindAchievement(const std::string& id) const;

    void ReportScore(const std::string& leaderboard, int64_t score, uint64_t now);
    Standing StandingOn(const std::string& leaderboard) const;
    std::vector<Score> Scores(const std::string& leaderboard) const;

  private:
    int Open(const std::filesystem::path& path);
    void OpenInMemory();
    void CopyIn(const std::filesystem::path& path);
    int CreateTables();
    void Close();
    template <typename Write>
    void Record(Write write);
    bool MoveToMemory();
    void LoadImage(const std::vector<unsigned char>& image);
    std::vector<unsigned char> Image() const;

    sqlite3* db_ = nullptr;
    // Where the in-memory records are kept whole after each write; null for a file or memory.
    std::shared_ptr<StoreImageKeeper> keeper_;
    // Whether records go to the file. Cleared when: a write fails and the run moves to memory.
    bool onDisk_ = false;
    // Cleared when: never; one warning per store.
    bool writeFailureReported_ = false;
};

}  // namespace engine
