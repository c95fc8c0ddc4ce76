#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/audio/AudioClip.h"

namespace engine {

// Makes deferred clips' samples on a thread of its own, in the order they were asked
// for, so the game's own thread never spends its start-up on synthesis. A device that
// really plays sound owns one; the null device needs none, so nothing is made headless.
class ClipPreparer {
  public:
    // A clip this short is made on the spot when it must sound before its turn: a few
    // milliseconds at most, where waiting for the queue would lose the sound.
    static constexpr float kMakeOnTheSpotSeconds = 2.5f;

    // `afterMaking` runs on the preparing thread after each clip it made: a device turns the
    // samples into its own format there, off the game's thread too.
    using AfterMaking = std::function<void(const AudioClipPtr&)>;
    explicit ClipPreparer(AfterMaking afterMaking = {});
    // Finishes the clip in hand and leaves the rest unmade (they are made on first use).
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    void Queue(AudioClipPtr clip);
    // The clip goes before everything still queued.
    void Hurry(AudioClipPtr clip);
    // Whether the clip can start now: its samples exist or were just made on the spot;
    // a longer clip that is not ready yet is hurried and the answer is no.
    bool ReadyToStart(const AudioClipPtr& clip);
    // Blocks until the queue is empty and nothing is being made (tests and benchmarks).
    void WaitUntilIdle();

  private:
    void Run();

    const AfterMaking afterMaking_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    // Cleared when: each clip is taken to be made, or the preparer is dropped.
    std::deque<AudioClipPtr> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    // Last, so the thread starts only once everything it reads exists.
    std::thread thread_;
};

}  // namespace engine
