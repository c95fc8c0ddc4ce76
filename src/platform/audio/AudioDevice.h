#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"

namespace engine {

// One sound to start on the device.
struct VoiceRequest {
    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    // Placed sounds pan by their position; others play centred.
    bool spatial = false;
    glm::vec3 position{0.0f};
    // The node path of the source that asked (for logs and tests).
    std::string sourcePath;
};

using VoiceId = uint64_t;

// The sound output. The desktop build installs the mixer device; tests and
// --headless keep the null device, which records what played.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    // Returns 0 when nothing could be played.
    virtual VoiceId StartVoice(const VoiceRequest& request) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void SetVoicePosition(VoiceId voice, glm::vec3 position) = 0;
    // Until the clip has run out (never, for a looping voice) or it was stopped.
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    // Where the ears are, for panning placed sounds.
    virtual void SetListener(glm::vec3 position, glm::vec3 right) = 0;

    // Asks for a deferred clip's samples ahead of its first play. A device that plays
    // nothing makes none.
    virtual void Prepare(const AudioClipPtr& /*clip*/) {}
    // Whether the clip can start now without waiting for its samples; when not, a source
    // tries again on later frames. A device that plays nothing can start anything.
    virtual bool CanStart(const AudioClipPtr& /*clip*/) { return true; }

    // The device the app installed. Cleared when: an app starts (back to a null device).
    static AudioDevice& Current();
    static std::shared_ptr<AudioDevice> CurrentShared();
    static void Install(std::shared_ptr<AudioDevice> device);
};

}  // namespace engine
