#pragma once

#include <array>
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

    // A voice's place among the page's voices; id 0: free.
    struct VoiceSlot {
        VoiceId id = 0;
        Voice state;
    };

    WebAudioDevice() = default;
    int ClipIdFor(const AudioClipPtr& clip);
    // The slot holding the voice (0: a free one), or null.
    VoiceSlot* SlotOf(VoiceId voice);
    const VoiceSlot* SlotOf(VoiceId voice) const;
    void ApplyMix(VoiceId voice, const Voice& state) const;

    // Clip ids on the page side; the clips are kept so an id never names another clip.
    // Cleared when: never; the device lives as long as the app.
    std::unordered_map<const AudioClip*, int> clipIds_;
    std::vector<AudioClipPtr> keptClips_;
    // Voices started and not yet known to be over, in slots of their own so that a start costs
    // the heap nothing. Cleared when: stopped, or found ended at the next start.
    std::array<VoiceSlot, kVoices> voices_{};
    VoiceId nextVoice_ = 1;
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerRight_{1.0f, 0.0f, 0.0f};
};

}  // namespace engine
