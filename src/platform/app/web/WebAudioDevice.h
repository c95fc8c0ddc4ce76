#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioDevice.h"

namespace engine {

// Sound through the browser's audio graph: each clip becomes an audio buffer once, each voice
// a buffer source through a left and a right gain, mixed the way the desktop mixer device
// mixes (the same distance fade, the same never-one-sided panning, the same 32 voices).
// Browsers hold sound back until the player first touches the page; the device resumes then.
class WebAudioDevice final : public AudioDevice {
  public:
    // nullptr (with a warning in the log) when the browser has no audio, so the app plays
    // on in silence.
    static std::shared_ptr<WebAudioDevice> Open();

    VoiceId StartVoice(const VoiceRequest& request) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePosition(VoiceId voice, glm::vec3 position) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetListener(glm::vec3 position, glm::vec3 right) override;

    static constexpr int kVoices = 32;

  private:
    struct Voice {
        bool spatial = false;
        glm::vec3 position{0.0f};
        float volume = 1.0f;
    };

    WebAudioDevice() = default;
    int ClipIdFor(const AudioClipPtr& clip);
    void ApplyMix(VoiceId voice, const Voice& state) const;

    // Clip ids on the page side; the clips are kept so an id never names another clip.
    // Cleared when: never; the device lives as long as the app.
    std::unordered_map<const AudioClip*, int> clipIds_;
    std::vector<AudioClipPtr> keptClips_;
    // Voices started and not yet known to be over. Cleared when: stopped, or found ended.
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
};

}  // namespace engine
