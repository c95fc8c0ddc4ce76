#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipPreparer.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: one mixer channel per voice, clips converted once to
// the device's stereo 16-bit format and kept for the run of the app. Deferred clips are
// made on the device's own preparing thread; a clip is never played before it exists.
class SdlAudioDevice final : public AudioDevice {
  public:
    // Opens the audio device; nullptr, with the reason in `whyNot`, when there is none, so the
    // app can fall back to the null device and stay playable in silence. Logs nothing: it runs
    // on the thread that opens the sound (OpeningAudioDevice), which hands the reason on.
    static std::shared_ptr<SdlAudioDevice> Open(std::string& whyNot);
    ~SdlAudioDevice() override;

    VoiceId StartVoice(const VoiceRequest& request) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePosition(VoiceId voice, glm::vec3 position) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetListener(glm::vec3 position, glm::vec3 right) override;
    void Prepare(const AudioClipPtr& clip) override;
    bool CanStart(const AudioClipPtr& clip) override;

    static constexpr int kChannels = 32;

  private:
    struct Converted {
        std::vector<int16_t> stereo;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        uint32_t generation = 0;
        bool spatial = false;
        glm::vec3 position{0.0f};
        float volume = 1.0f;
    };

    SdlAudioDevice();
    static std::vector<int16_t> StereoOf(const AudioClip& clip);
    void KeepStereo(const AudioClipPtr& clip);
    std::vector<int16_t> TakeStereo(const AudioClipPtr& clip);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelOf(VoiceId voice) const;
    void ApplyVolume(int channel);
    void ApplyPlacement(int channel);

    std::unordered_map<const AudioClip*, Converted> converted_;
    std::vector<AudioClipPtr> keptClips_;
    std::array<Channel, kChannels> channels_{};
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
    // Clips the preparing thread made and converted, waiting for their first play (the clip is
    // held so its address stays its own). Cleared when: each is first played, or the device goes
    // (a short clip made on the spot while the thread was making it too keeps its copy till then).
    std::mutex stereoMutex_;
    std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, std::vector<int16_t>>> preparedStereo_;
    // Synthesis off the game's thread; it touches no mixer state. Last, so it is joined before
    // anything it writes is dropped.
    ClipPreparer preparer_;
};

}  // namespace engine
