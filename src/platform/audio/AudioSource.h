#pragma once

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace engine {

// Plays clips from a node. A source whose node is inactive (or which is
// disabled) is silent: Play and PlayOneShot do nothing, and deactivating the
// node stops what it plays, so hiding a source's object is how sound is switched off.
// Every source but a music one is a sound effect, and all of them answer one switch.
class AudioSource : public Component {
  public:
    // Sound effects on: off, no effect starts (one-shots, placed sounds, clips) and what sounds
    // already falls silent; music plays on. Cleared when: the app starts (on).
    static bool effectsOn;

    AudioClipPtr clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    // Starts `clip` each time the source is enabled (music, ambience).
    bool playOnEnable = false;
    // Placed sounds pan by the node's position.
    bool spatial = false;
    // Music (and the beds that follow the music switch) rather than a sound effect.
    bool music = false;

    // A clip whose samples are still being made starts on the first frame they exist.
    void Play();
    void Stop();
    // A long one-shot whose samples are not made yet is dropped: heard late it would be wrong.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
    // The main clip (not one-shots) is sounding (not merely waiting for its samples).
    bool isPlaying() const;

    // A one-off sound at a world position, from no source.
    static void PlayClipAtPoint(AudioClipPtr clip, glm::vec3 position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    float EffectiveVolume(float scale) const;
    bool Silenced() const { return !music && !effectsOn; }
    void StopOneShots();
    void StopOneShotsWhileSilenced();

    void StartWhenReady();
    VoiceId StartVoice(AudioClipPtr clip, float volume, bool loops);

    // Cleared when: Stop, the node is deactivated, or the source is destroyed.
    VoiceId voice_ = 0;
    // The clip Play asked for while its samples were being made. Cleared when: it starts,
    // Stop, the node is deactivated, or the source is destroyed.
    AudioClipPtr waitingFor_;
    std::vector<VoiceId> oneShots_;
    float appliedVolume_ = -1.0f;
    // What the device is asked to play, filled in place each time so that a source heard again
    // and again (a gunman's shots) does not build its path anew. Holds no clip between starts.
    VoiceRequest request_;
};

}  // namespace engine
