/*
 * Keeps delayed calls and routine waits in one deque and runs the due ones by game time.
 * Cancelling only marks an entry; RunDue erases marked entries after its loop, so the indexes it
 * gathered stay valid while calls add or cancel work. A token of 0 marks a routine wait, and a
 * routineId of 0 a delayed call.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameClock.h"

namespace engine {

uint64_t Scheduler::Add(Entry entry) {
    entry.order = nextOrder_++;
    entry.frame = GameClock::frameCount;
    const uint64_t token = entry.token;
    entries_.push_back(std::move(entry));
    return token;
}

ScheduleToken Scheduler::Schedule(ObjectId owner, std::function<void()> call, double seconds) {
    Entry entry;
    entry.due = GameClock::now + std::max(0.0, seconds);
    entry.token = nextToken_++;
    entry.owner = owner;
    entry.call = std::move(call);
    return ScheduleToken{Add(std::move(entry))};
}

ScheduleToken Scheduler::ScheduleRepeating(ObjectId owner, std::function<void()> call, double first,
                                           double interval) {
    Entry entry;
    entry.due = GameClock::now + std::max(0.0, first);
    entry.token = nextToken_++;
    entry.owner = owner;
    entry.call = std::move(call);
    // A zero interval would call every frame forever; the smallest sensible beat is one fixed step.
    entry.interval = interval > 0.0 ? interval : GameClock::kFixedStep;
    return ScheduleToken{Add(std::move(entry))};
}

// Routine waits carry token 0, so without the zero test an empty token would cancel all of them.
void Scheduler::Cancel(ScheduleToken token) {
    for (Entry& entry : entries_) {
        if (entry.token == token.id && token.id != 0) {
            entry.cancelled = true;
            anyCancelled_ = true;
        }
    }
}

// Skips the owner's routine waits, which have no token; RemoveRoutine ends those.
void Scheduler::CancelAll(ObjectId owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner && entry.token != 0) {
            entry.cancelled = true;
            anyCancelled_ = true;
        }
    }
}

bool Scheduler::IsScheduled(ScheduleToken token) const {
    for (const Entry& entry : entries_) {
        if (entry.token == token.id && token.id != 0 && !entry.cancelled) {
            return true;
        }
    }
    return false;
}

// Counts routine waits as well as delayed calls, unlike CancelAll.
int Scheduler::CountFor(ObjectId owner) const {
    int count = 0;
    for (const Entry& entry : entries_) {
        if (entry.owner == owner && !entry.cancelled) {
            ++count;
        }
    }
    return count;
}

void Scheduler::AddRoutineWait(ObjectId owner, uint64_t routineId, std::coroutine_handle<> handle,
                               double seconds) {
    Entry entry;
    entry.owner = owner;
    entry.routineId = routineId;
    entry.routine = handle;
    // A negative wait is flagged instead of timed, so it resumes next frame even if game time has
    // not moved.
    entry.nextFrame = seconds < 0.0;
    entry.due = GameClock::now + std::max(0.0, seconds);
    Add(std::move(entry));
}

void Scheduler::RemoveRoutine(uint64_t routineId) {
    for (Entry& entry : entries_) {
        if (entry.routineId == routineId && routineId != 0) {
            entry.cancelled = true;
            anyCancelled_ = true;
        }
    }
}

void Scheduler::RunDue() {
    const uint64_t passStart = nextOrder_;
    const uint64_t frame = GameClock::frameCount;
    due_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // Nothing runs in the frame it was made in, so a wait always spans a frame.
        if (entry.cancelled || entry.order >= passStart || entry.frame >= frame) {
            continue;
        }
        if (entry.nextFrame || entry.due <= GameClock::now) {
            due_.push_back(i);
        }
    }
    std::sort(due_.begin(), due_.end(), [this](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        // Equal due times fall back to creation order, since std::sort alone does not keep it.
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });

    for (size_t index : due_) {
        // entries_ is a deque and only grows during the pass, so this reference stays valid.
        Entry& entry = entries_[index];
        // An earlier call in this same pass may have cancelled this entry.
        if (entry.cancelled) {
            continue;
        }
        if (entry.routine) {
            // Marked before resuming, as the routine's next wait arrives as a new entry and this
            // one must not resume it again.
            entry.cancelled = true;
            anyCancelled_ = true;
            Component::ResumeRoutine(entry.owner, entry.routineId, entry.routine);
        } else if (entry.interval > 0.0) {
            // Steps from the due time, not from now: due 2.0 with interval 0.5, run at 2.1, is
            // next due at 2.5. An entry runs once a pass, so missed beats are caught up one per
            // frame.
            entry.due += entry.interval;
            entry.call();
        } else {
            // Marked before the call, so IsScheduled is already false for this token while the
            // call runs.
            entry.cancelled = true;
            anyCancelled_ = true;
            entry.call();
        }
    }
    RemoveCancelled();
}

void Scheduler::RemoveCancelled() {
    if (!anyCancelled_) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return entry.cancelled; });
    anyCancelled_ = false;
}

// Erases at once, so it must not be called from inside RunDue. The counters carry on, so an old
// token never matches a later entry.
void Scheduler::Clear() {
    entries_.clear();
    due_.clear();
    anyCancelled_ = false;
}

}  // namespace engine
