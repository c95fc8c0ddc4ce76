/*
 * Runs a component's coroutines and ties them, its delayed calls and its engine bookkeeping to its
 * lifetime. StartRoutine takes over the coroutine frame and runs it up to its first wait; the wait
 * is queued in the scheduler under the owner's id, and ResumeRoutine carries it on and frees the
 * frame once it is done or stopped. routines_ owns the frames, and runningRoutine marks the one
 * now executing, which must not be destroyed under itself. Delayed calls go to the scheduler with
 * the component's id, so they can be cancelled together.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// The routine being resumed right now, so one that stops itself is ended once it suspends.
uint64_t runningRoutine = 0;
}  // namespace

Component::~Component() {
    for (RunningRoutine& routine : routines_) {
        if (routine.id != runningRoutine) {
            routine.handle.destroy();
        }
    }
    routines_.clear();
    if (Engine::Exists()) {
        Engine::Get().scheduler().CancelAll(id());
        Engine::Get().RemoveLive(*this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without a node there is nothing to sync yet; only the flag is kept.
    if (node_) {
        Engine::Get().SyncComponent(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    // Only the node's state counts here: a disabled component on an active node may still start
    // routines.
    if (!node_ || !node_->IsActiveInHierarchy() || destroying_) {
        Log::Warning("StartRoutine on an inactive object " + (node_ ? node_->Path() : std::string()) +
                     ": activate it first");
        handle.destroy();
        return {};
    }
    const uint64_t id = Engine::Get().NextRoutineId();
    // The first wait reads owner and id from the promise, so both are set before the routine first
    // runs.
    handle.promise().owner = this;
    handle.promise().id = id;
    routines_.push_back(RunningRoutine{id, handle});
    ResumeRoutine(this->id(), id, handle);
    return RoutineHandle{id};
}

void Component::ResumeRoutine(ObjectId owner, uint64_t routineId, std::coroutine_handle<> handle) {
    auto* component = static_cast<Component*>(Object::Resolve(owner));
    if (!component) {
        return;
    }
    // A routine may start another from its body, so the outer id is put back afterwards.
    const uint64_t outer = runningRoutine;
    runningRoutine = routineId;
    handle.resume();
    runningRoutine = outer;
    // The body may have changed routines_, so the entry is looked up again; handle is touched only
    // if it is still there.
    auto it = std::find_if(component->routines_.begin(), component->routines_.end(),
                           [&](const RunningRoutine& r) { return r.id == routineId; });
    if (it != component->routines_.end() && (handle.done() || it->stopped)) {
        component->FinishRoutine(routineId);
    }
}

void Component::FinishRoutine(uint64_t id) {
    // The pending wait goes before the frame it would resume.
    Engine::Get().scheduler().RemoveRoutine(id);
    auto it =
        std::find_if(routines_.begin(), routines_.end(), [&](const RunningRoutine& r) { return r.id == id; });
    if (it != routines_.end()) {
        it->handle.destroy();
        routines_.erase(it);
    }
}

void Component::StopRoutine(RoutineHandle handle) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [&](const RunningRoutine& r) { return r.id == handle.id; });
    if (it == routines_.end()) {
        return;
    }
    Engine::Get().scheduler().RemoveRoutine(it->id);
    // A frame cannot be destroyed while it executes; the flag leaves that to ResumeRoutine.
    if (it->id == runningRoutine) {
        it->stopped = true;
        return;
    }
    it->handle.destroy();
    routines_.erase(it);
}

void Component::StopRoutines() {
    if (routines_.empty()) {
        return;
    }
    Scheduler& scheduler = Engine::Get().scheduler();
    std::vector<RunningRoutine> kept;
    for (RunningRoutine& routine : routines_) {
        scheduler.RemoveRoutine(routine.id);
        if (routine.id == runningRoutine) {
            routine.stopped = true;
            kept.push_back(routine);
        } else {
            routine.handle.destroy();
        }
    }
    routines_ = std::move(kept);
}

ScheduleToken Component::Schedule(std::function<void()> call, double seconds) {
    return Engine::Get().scheduler().Schedule(id(), std::move(call), seconds);
}

ScheduleToken Component::ScheduleRepeating(std::function<void()> call, double first, double interval) {
    return Engine::Get().scheduler().ScheduleRepeating(id(), std::move(call), first, interval);
}

void Component::CancelScheduled() {
    Engine::Get().scheduler().CancelAll(id());
}

void Component::CancelScheduled(ScheduleToken token) {
    Engine::Get().scheduler().Cancel(token);
}

bool Component::IsScheduled(ScheduleToken token) const {
    return Engine::Get().scheduler().IsScheduled(token);
}

void Routine::promise_type::Suspend::await_suspend(std::coroutine_handle<promise_type> handle) const {
    Engine::Get().scheduler().AddRoutineWait(promise->owner->id(), promise->id, handle, seconds);
}

}  // namespace engine
