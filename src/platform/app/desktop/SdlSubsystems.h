#pragma once

#include <mutex>
#include <stop_token>

namespace engine {

// SDL starts and stops its subsystems, and keeps its hints, in globals it does not guard, so
// the window (on the game's thread) and the sound device (opening on a thread of its own) take
// turns. The video goes first: the window waits on it, the sound does not.
class SdlSubsystems {
  public:
    // Held around every start and stop of a subsystem and every hint set.
    [[nodiscard]] static std::unique_lock<std::mutex> Turn();
    // Said by the window once its video subsystem has started, and when it has stopped.
    static void VideoStarted();
    static void VideoStopped();
    // Blocks until a window's video has started; false when `stop` was asked for first.
    static bool WaitForVideo(const std::stop_token& stop);
};

}  // namespace engine
