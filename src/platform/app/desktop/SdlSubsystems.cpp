#include "platform/app/desktop/SdlSubsystems.h"

#include <condition_variable>

namespace engine {
namespace {

struct VideoState {
    std::mutex mutex;
    std::condition_variable_any changed;
    // Windows whose video subsystem is up. Cleared when: each window stops its video.
    int started = 0;
};

// Never destroyed: a sound device still waiting to open when the process ends (its window never
// started) is stopped by the device's own static, which may outlive any static made after it.
VideoState& video() {
    static VideoState* const state = new VideoState();
    return *state;
}

}  // namespace

std::unique_lock<std::mutex> SdlSubsystems::Turn() {
    static std::mutex* const turn = new std::mutex();  // never destroyed, as above
    return std::unique_lock(*turn);
}

void SdlSubsystems::VideoStarted() {
    {
        std::lock_guard lock(video().mutex);
        ++video().started;
    }
    video().changed.notify_all();
}

void SdlSubsystems::VideoStopped() {
    std::lock_guard lock(video().mutex);
    --video().started;
}

bool SdlSubsystems::WaitForVideo(const std::stop_token& stop) {
    std::unique_lock lock(video().mutex);
    return video().changed.wait(lock, stop, [] { return video().started > 0; });
}

}  // namespace engine
