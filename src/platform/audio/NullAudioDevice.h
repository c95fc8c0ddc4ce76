#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

// Plays nothing and records every start, for tests and --headless. A voice
// counts as playing until its clip's length of real time has passed.
class NullAudioDevice : public AudioDevice {
  public:
    // The names are the device's own copies, kept while it records.
    struct Played {
        std::string_view clip;
        std::string_view sourcePath;
        float volume = 1.0f;
        bool loop = false;
        bool spatial = false;
        glm::vec3 position{0.0f};
        // GameClock::realNow and GameClock::now when it started.
        double realTime = 0.0;
        double gameTime = 0.0;
        VoiceId voice = 0;
    };

    VoiceId StartVoice(const VoiceRequest& request) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetVoicePosition(VoiceId voice, glm::vec3 position) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void SetListener(glm::vec3 position, glm::vec3 right) override;

    // Everything started, in order. Cleared when: Clear, or the device is dropped.
    const std::vector<Played>& played() const { return played_; }
    int CountOf(std::string_view clipName) const;
    // What a voice still sounding would be heard at now (0 once it stopped or ran out): with the
    // starts, what the mix of a real device would hold.
    float VolumeOf(VoiceId voice) const;
    void Clear();

  private:
    static constexpr size_t kMaxRecorded = 20000;
    struct Voice {
        VoiceId id;
        double endsAt;  // real time; infinite for a loop
        float volume;
    };
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    const Voice* FindVoice(VoiceId voice) const;
    // The record's copy of a name: made the first time it is heard, so a sound heard again and
    // again costs the record no allocation.
    std::string_view Kept(std::string_view name);

    std::vector<Played> played_;
    // Every clip name and source path the record holds. Cleared when: Clear, or the device is
    // dropped.
    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
    // Cleared when: stopped, or found finished.
    std::vector<Voice> voices_;
    VoiceId nextVoice_ = 1;
};

}  // namespace engine
