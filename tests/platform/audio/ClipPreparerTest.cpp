// Deferred clips are made once, on whichever thread asks first; the preparer makes them off
// the game's thread in the order asked. Run under ThreadSanitizer as well as the usual build.
#include <atomic>
#include <condition_variable>
#include <latch>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipPreparer.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::ClipPreparer;

// A recipe that counts its runs, notes its thread and order, and can be held at a gate.
struct Kitchen {
    // Guards gateOpen, order and threads, which recipes on several threads share. Tests read the
    // lists without it once the work is known to be over.
    std::mutex mutex;
    std::condition_variable opened;
    bool gateOpen = true;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    // Atomic because a test polls it while a recipe may be running on another thread.
    std::atomic<int> runs{0};

    // The recipe keeps a pointer to this Kitchen, so the Kitchen has to outlive any clip that may
    // still be made.
    AudioClipPtr Clip(const std::string& name, float seconds, bool held = false) {
        return AudioClip::Deferred(name, seconds, [this, name, seconds, held] {
            // Counted before the lock and the gate, so a recipe parked at the gate already shows
            // as started.
            ++runs;
            std::unique_lock lock(mutex);
            if (held) {
                // Waiting gives up the mutex, so another recipe can run and add itself to the
                // order while this one is parked.
                opened.wait(lock, [this] { return gateOpen; });
            }
            order.push_back(name);
            threads.push_back(std::this_thread::get_id());
            // Shorter than declared: the clip pads it to its length.
            return std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate / 2), 0.5f);
        });
    }
    void Close() {
        std::lock_guard lock(mutex);
        gateOpen = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            gateOpen = true;
        }
        // Told after the lock is released, so a woken recipe does not run straight into a mutex
        // still held here.
        opened.notify_all();
    }
};

TEST(AudioClip, ADeferredClipKnowsItsLengthAndIsMadeOnceWhenFirstNeeded) {
    Kitchen kitchen;
    const AudioClipPtr clip = kitchen.Clip("bed", 1.0f);
    EXPECT_FALSE(clip->isReady());
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    // Length and sample count come from the declaration: neither question runs the recipe.
    EXPECT_EQ(clip->sampleCount(), 44100);
    EXPECT_EQ(kitchen.runs, 0);

    ASSERT_EQ(clip->floatSamples().size(), 44100u) << "padded to its declared length";
    EXPECT_TRUE(clip->isReady());
    EXPECT_FLOAT_EQ(clip->floatSamples()[0], 0.5f);
    // The recipe returned 22050 samples of 0.5 and the clip filled the other 22050 with zeros, so
    // the first sample is 0.5 and the last is 0.
    EXPECT_FLOAT_EQ(clip->floatSamples().back(), 0.0f);
    EXPECT_EQ(clip->ToPcm16().size(), 44100u);
    EXPECT_EQ(kitchen.runs, 1);
}

TEST(AudioClip, ThreadsAskingAtOnceGetTheSameSamplesMadeOnce) {
    Kitchen kitchen;
    const AudioClipPtr clip = kitchen.Clip("music", 2.0f);
    constexpr int kThreads = 8;
    // Lets the threads go once all eight have arrived, so that their first requests really
    // collide.
    std::latch start(kThreads);
    std::vector<double> sums(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is copied because the loop goes on changing it. Each thread writes its own
        // slot of sums, so no lock is needed, and the joins come before the slots are read.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            const auto samples = clip->floatSamples();
            sums[i] = std::accumulate(samples.begin(), samples.end(), 0.0);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(kitchen.runs, 1);
    for (double sum : sums) {
        // Two seconds are 88200 samples, of which the recipe fills half: 44100 * 0.5 = 22050. A
        // thread that saw a half-made clip would get a smaller sum.
        EXPECT_DOUBLE_EQ(sum, 0.5 * 44100.0) << "every asker sees the whole clip";
    }
}

TEST(ClipPreparer, MakesQueuedClipsOffTheCallingThreadInOrderAndHandsEachOnThere) {
    Kitchen kitchen;
    const AudioClipPtr a = kitchen.Clip("a", 3.0f);
    const AudioClipPtr b = kitchen.Clip("b", 3.0f);
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex handedMutex;
    std::vector<std::string> handed;
    // This callback runs on the preparer's thread, hence the mutex around handed. Both are
    // declared before the preparer, so they are destroyed after it and the callback does not
    // outlive them.
    ClipPreparer preparer([&](const AudioClipPtr& clip) {
        EXPECT_TRUE(clip->isReady());
        EXPECT_NE(std::this_thread::get_id(), caller);
        std::lock_guard lock(handedMutex);
        handed.push_back(clip->name());
    });
    preparer.Queue(a);
    preparer.Queue(b);
    preparer.Queue(a);  // asked twice, made once
    // The wait has to cover the hand-over of the last clip as well as its making, since handed is
    // compared right afterwards.
    preparer.WaitUntilIdle();
    EXPECT_TRUE(a->isReady());
    EXPECT_TRUE(b->isReady());
    EXPECT_EQ(kitchen.order, (std::vector<std::string>{"a", "b"}));
    for (std::thread::id id : kitchen.threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
    std::lock_guard lock(handedMutex);
    EXPECT_EQ(handed, (std::vector<std::string>{"a", "b"}))
        << "each made clip handed on once, after it was made";
}

// How the order comes about: busy is parked at the gate, click is made on the calling thread
// meanwhile, busy finishes when the gate opens, and bed has been moved ahead of music, which was
// queued first.
TEST(ClipPreparer, AHurriedClipGoesFirstAndAShortOneNeededNowIsMadeOnTheSpot) {
    Kitchen kitchen;
    ClipPreparer preparer;
    // Closed before busy is queued, or the preparer could run through the clip before the test
    // looked.
    kitchen.Close();
    const AudioClipPtr busy = kitchen.Clip("busy", 3.0f, true);
    preparer.Queue(busy);
    // Once the count rises, busy has left the queue and occupies the preparer, so nothing queued
    // from here on can be started before the gate opens.
    while (kitchen.runs == 0) {
        std::this_thread::yield();  // until the preparer is inside the held clip
    }
    const AudioClipPtr music = kitchen.Clip("music", 20.0f);
    const AudioClipPtr bed = kitchen.Clip("bed", 8.0f);
    const AudioClipPtr click = kitchen.Clip("click", 0.05f);
    preparer.Queue(music);
    // While the preparer is busy: the click must sound now, the bed can wait its turn but not the music's.
    EXPECT_TRUE(preparer.ReadyToStart(click));
    EXPECT_TRUE(click->isReady());
    // bed was never queued by hand: asking whether it is ready is what puts it in line, and at the
    // front. The gate is still closed, so a call that waited for its turn would hang here.
    EXPECT_FALSE(preparer.ReadyToStart(bed));
    EXPECT_FALSE(bed->isReady()) << "a long clip never stalls the frame";

    kitchen.Open();
    preparer.WaitUntilIdle();
    EXPECT_EQ(kitchen.order, (std::vector<std::string>{"click", "busy", "bed", "music"}));
    EXPECT_TRUE(preparer.ReadyToStart(bed));
}

TEST(ClipPreparer, DroppedWithWorkQueuedItStopsAndLeavesTheRestToBeMadeOnUse) {
    Kitchen kitchen;
    std::vector<AudioClipPtr> clips;
    {
        // Dropped without waiting for idle, so the number of clips finished by the end of the
        // scope varies from run to run. The checks below hold for any number.
        ClipPreparer preparer;
        for (int i = 0; i < 4; ++i) {
            clips.push_back(kitchen.Clip("clip" + std::to_string(i), 4.0f));
            preparer.Queue(clips.back());
        }
    }
    for (const AudioClipPtr& clip : clips) {
        // A clip the preparer did not reach is made here on the test's thread, and one it finished
        // is simply read: 4 * 44100 = 176400 samples either way.
        EXPECT_EQ(clip->floatSamples().size(), static_cast<size_t>(4 * AudioClip::kSampleRate));
    }
    EXPECT_EQ(kitchen.runs, 4) << "none made twice";
}

}  // namespace
