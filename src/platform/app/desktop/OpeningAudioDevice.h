#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// The sound device while it opens on a thread of its own, then that device. Opening a sound
// card takes tens of milliseconds, and failing to find one a tenth of a second or more; the
// window and the first frames need not wait for either. Until the device is open nothing
// starts: a source's Play waits and starts on the first frame the device can start it, a
// one-shot asked for meanwhile is silent, and clips asked for ahead are handed on once it is
// open. A device that fails to open leaves the null device, which plays nothing.
class OpeningAudioDevice final : public AudioDevice {
  public:
    // What opening found: the device (null when there is none) and what to tell the log.
    struct Opened {
        std::shared_ptr<AudioDevice> device;
        std::string warning;
    };
    // Runs on the opening thread; it should give up early when `stop` is asked.
    using Opener = std::function<Opened(std::stop_token stop)>;

    explicit OpeningAudioDevice(Opener open);
    // Waits for an opening in progress to end (asking it to stop), then closes the device.
    ~OpeningAudioDevice() override;
    OpeningAudioDevice(const OpeningAudioDevice&) = delete;
    OpeningAudioDevice& operator=(const OpeningAudioDevice&) = delete;

    VoiceId StartVoice(const VoiceRequest& request) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePosition(VoiceId voice, glm::vec3 position) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetListener(glm::vec3 position, glm::vec3 right) override;
    void Prepare(const AudioClipPtr& clip) override;
    bool CanStart(const AudioClipPtr& clip) override;

    bool IsOpen() const { return open_.load(std::memory_order_acquire) != nullptr; }
    // Blocks until the device is open or known to be missing (tests and benchmarks).
    void WaitUntilOpen();
    // The device in use once open (the null device when none opened); null until then.
    AudioDevice* device() const { return open_.load(std::memory_order_acquire); }

  private:
    void Open(const std::stop_token& stop);
    // The open device, with what opening had to say logged on the game's thread the first time.
    AudioDevice* Ready() const;

    Opener opener_;
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    // Set once by the opening thread. Cleared when: never; the device lives as long as this.
    std::shared_ptr<AudioDevice> device_;
    std::atomic<AudioDevice*> open_{nullptr};
    // Asked for before the device was open, handed on when it opens. Cleared when: it opens.
    std::vector<AudioClipPtr> preparedAhead_;
    std::optional<std::pair<glm::vec3, glm::vec3>> listener_;
    // The log is the game thread's, so the opening thread leaves its words here. Cleared when:
    // logged, by the first call on the game's thread that finds the device open.
    mutable std::string warning_;
    mutable std::atomic<bool> warningPending_{false};
    // Last, so the thread starts only once everything it touches exists.
    std::jthread thread_;
};

}  // namespace engine
