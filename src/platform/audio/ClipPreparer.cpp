/*
 * One worker thread takes clips from the front of a shared queue, has them make their samples and
 * then calls the owner's hook. Callers add clips under the mutex and wake the thread. The lock is
 * released while a clip is being made, so queueing does not wait for synthesis.
 */
#include "platform/audio/ClipPreparer.h"

namespace engine {

ClipPreparer::ClipPreparer(AfterMaking afterMaking)
    : afterMaking_(std::move(afterMaking)), thread_([this] { Run(); }) {}

ClipPreparer::~ClipPreparer() {
    {
        // Set under the mutex so the worker cannot check its condition, miss the notify and sleep
        // on.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ClipPreparer::Queue(AudioClipPtr clip) {
    if (!clip || clip->isReady()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(clip));
    }
    wake_.notify_one();
}

void ClipPreparer::Hurry(AudioClipPtr clip) {
    if (!clip || clip->isReady()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_front(std::move(clip));
    }
    wake_.notify_one();
}

bool ClipPreparer::ReadyToStart(const AudioClipPtr& clip) {
    if (!clip || clip->isReady()) {
        return true;
    }
    // A 2.5 s clip is made here on the caller's thread; a 2.6 s one is moved to the front instead.
    if (clip->length() <= kMakeOnTheSpotSeconds) {
        clip->Prepare();
        return true;
    }
    Hurry(clip);
    return false;
}

void ClipPreparer::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void ClipPreparer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        AudioClipPtr clip = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so WaitUntilIdle cannot see an empty queue while a
        // clip is in hand.
        busy_ = true;
        lock.unlock();
        // A clip queued twice, or made on the spot meanwhile, is already there.
        if (!clip->isReady()) {
            clip->Prepare();
            if (afterMaking_) {
                afterMaking_(clip);
            }
        }
        // Released before the lock is retaken, so a clip whose last owner this was is destroyed
        // outside it.
        clip.reset();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace engine
