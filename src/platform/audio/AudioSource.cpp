/*
 * Starts, restarts and stops a node's sounds on the current AudioDevice, keeping one voice for the
 * main clip and a list for one-shots. Play either starts a voice at once or, when the device
 * cannot start the clip yet, remembers it in waitingFor_ for Update to try again. Update also
 * carries volume and position changes to the main voice, and cuts an effect source's one-shots
 * once effects are off. Disabling and destroying both go through Stop, which forgets a waiting
 * clip too.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/AppStatics.h"
#include "platform/core/Node.h"

namespace engine {

bool AudioSource::effectsOn = true;

namespace {
AppStatics::OnAppStart resetEffects{[] { AudioSource::effectsOn = true; }};
}

// The volume is held to 0..1 but the scale only from below: volume 1.5 with scale 2 gives 1 * 2 =
// 2, and a negative scale gives 0.
float AudioSource::EffectiveVolume(float scale) const {
    return mute || Silenced() ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || !clip || Silenced()) {
        return;
    }
    AudioDevice& device = AudioDevice::Current();
    if (voice_) {
        device.StopVoice(voice_);
        voice_ = 0;
    }
    if (!device.CanStart(clip)) {
        // The old voice is already stopped by now, so the main clip stays quiet until Update finds
        // the new one can start.
        waitingFor_ = clip;
        return;
    }
    waitingFor_.reset();
    appliedVolume_ = EffectiveVolume(1.0f);
    voice_ = StartVoice(clip, appliedVolume_, loop);
}

VoiceId AudioSource::StartVoice(AudioClipPtr clip, float volume, bool loops) {
    request_.clip = std::move(clip);
    request_.volume = volume;
    request_.loop = loops;
    request_.spatial = spatial;
    request_.position = node().Position();
    node().WritePath(request_.sourcePath);
    const VoiceId voice = AudioDevice::Current().StartVoice(request_);
    // The request lives on for its path buffer, so the clip is let go here or it would be kept
    // alive until the next start.
    request_.clip.reset();
    return voice;
}

void AudioSource::Stop() {
    waitingFor_.reset();
    AudioDevice& device = AudioDevice::Current();
    if (voice_) {
        device.StopVoice(voice_);
        voice_ = 0;
    }
    StopOneShots();
}

// Switched off mid-shot, the tail of a report or an alarm's ring stops with the switch.
void AudioSource::StopOneShotsWhileSilenced() {
    if (Silenced() && !oneShots_.empty()) {
        StopOneShots();
    }
}

void AudioSource::StopOneShots() {
    AudioDevice& device = AudioDevice::Current();
    for (VoiceId shot : oneShots_) {
        device.StopVoice(shot);
    }
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!IsActiveAndEnabled() || !oneShot || Silenced()) {
        return;
    }
    AudioDevice& device = AudioDevice::Current();
    if (!device.CanStart(oneShot)) {
        return;
    }
    // Finished shots leave the list here, so it does not grow with each new one. A shot's volume
    // is set once, at its start: Update adjusts only voice_.
    std::erase_if(oneShots_, [&](VoiceId shot) { return !device.IsVoicePlaying(shot); });
    const VoiceId shot = StartVoice(std::move(oneShot), EffectiveVolume(volumeScale), false);
    if (shot) {
        oneShots_.push_back(shot);
    }
}

bool AudioSource::isPlaying() const {
    return voice_ && AudioDevice::Current().IsVoicePlaying(voice_);
}

void AudioSource::PlayClipAtPoint(AudioClipPtr clip, glm::vec3 position, float volume) {
    // A clip at a point is always an effect: a bullet's strike, a blink.
    if (!effectsOn || !clip || !AudioDevice::Current().CanStart(clip)) {
        return;
    }
    AudioDevice::Current().StartVoice(VoiceRequest{std::move(clip), std::clamp(volume, 0.0f, 1.0f), false,
                                                   true, position, "One shot audio"});
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::StartWhenReady() {
    if (waitingFor_ != clip) {
        waitingFor_.reset();  // the clip was changed while it waited: the new one waits for its own Play
    } else if (AudioDevice::Current().CanStart(clip)) {
        // Play returns early while effects are off and leaves waitingFor_ set, so the clip is
        // tried again on the next Update.
        Play();
    }
}

void AudioSource::Update() {
    if (waitingFor_) {
        StartWhenReady();
    }
    if (!voice_) {
        StopOneShotsWhileSilenced();
        return;
    }
    StopOneShotsWhileSilenced();
    AudioDevice& device = AudioDevice::Current();
    // Volume, mute and the effects switch act on what is already sounding, as a mixer slider would.
    const float wanted = EffectiveVolume(1.0f);
    if (wanted != appliedVolume_) {
        appliedVolume_ = wanted;
        device.SetVoiceVolume(voice_, wanted);
    }
    if (spatial) {
        device.SetVoicePosition(voice_, node().Position());
    }
}

}  // namespace engine
