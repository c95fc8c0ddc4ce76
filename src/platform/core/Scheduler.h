#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

// Names a scheduled call so it can be cancelled.
struct ScheduleToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// The one scheduler for delayed calls and routine waits. Everything counts
// game time (GameClock::now). Entries made while due entries run wait for the
// next frame, so a zero-second wait never spins within a frame.
class Scheduler {
  public:
    ScheduleToken Schedule(ObjectId owner, std::function<void()> call, double seconds);
    // First call after `first` seconds, then every `interval`; a late frame keeps
    // the leftover so the calls stay on their beat.
    ScheduleToken ScheduleRepeating(ObjectId owner, std::function<void()> call, double first,
                                    double interval);
    void Cancel(ScheduleToken token);
    void CancelAll(ObjectId owner);
    bool IsScheduled(ScheduleToken token) const;
    int CountFor(ObjectId owner) const;

    // Routine waits. seconds < 0 means the next frame.
    void AddRoutineWait(ObjectId owner, uint64_t routineId, std::coroutine_handle<> handle, double seconds);
    void RemoveRoutine(uint64_t routineId);

    // Runs everything due at GameClock::now, earliest first.
    void RunDue();
    void Clear();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        double due = 0.0;
        uint64_t order = 0;
        uint64_t token = 0;
        ObjectId owner;
        std::function<void()> call;
        double interval = 0.0;  // > 0: repeating
        uint64_t routineId = 0;
        std::coroutine_handle<> routine;
        uint64_t frame = 0;  // the frame it was made in
        bool nextFrame = false;
        bool cancelled = false;
    };

    uint64_t Add(Entry entry);
    void RemoveCancelled();

    std::deque<Entry> entries_;
    std::vector<size_t> due_;
    uint64_t nextOrder_ = 1;
    uint64_t nextToken_ = 1;
    bool anyCancelled_ = false;
};

}  // namespace engine
