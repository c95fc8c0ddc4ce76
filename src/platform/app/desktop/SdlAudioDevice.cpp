/*
 * Plays clips on a fixed set of mixer channels and names each playing sound by a voice id. A clip
 * goes through Prepare to the preparing thread, which leaves stereo samples in preparedStereo_;
 * the first StartVoice takes them, or makes them itself, and wraps them in a chunk kept in
 * converted_. That stereo map is the state both threads touch, under stereoMutex_; the channels,
 * chunks and listener have no lock here. Later calls find their channel through ChannelOf, which
 * turns away ids whose channel has since been given to another voice.
 */
#include "platform/app/desktop/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/Log.h"

namespace engine {
namespace {
// Placed sounds fade with distance; a rifle report at a few hundred metres is still heard.
constexpr float kHalfVolumeDistance = 120.0f;
}  // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("no audio device, playing in silence: ") + SDL_GetError();
        return nullptr;
    }
    // StereoOf must produce just this format, the clip's own rate with two channels of native
    // 16-bit samples, because Mix_QuickLoad_RAW takes samples as they are and converts nothing.
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        whyNot = std::string("the audio device did not open, playing in silence: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::shared_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::SdlAudioDevice() : preparer_([this](const AudioClipPtr& clip) { KeepStereo(clip); }) {}

// Channels are halted before their chunks are freed, and chunks are freed before the mixer closes.
// Mix_FreeChunk leaves the samples alone, since a quick-loaded chunk does not own them; the
// vectors in converted_ release them afterwards.
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_) {
        Mix_FreeChunk(converted.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int16_t> SdlAudioDevice::StereoOf(const AudioClip& clip) {
    const std::vector<int16_t> mono = clip.ToPcm16();
    std::vector<int16_t> stereo(mono.size() * 2);
    // Left and right alternate and get the same sample, so mono {5, 7} becomes {5, 5, 7, 7}.
    for (size_t i = 0; i < mono.size(); ++i) {
        stereo[2 * i] = mono[i];
        stereo[2 * i + 1] = mono[i];
    }
    return stereo;
}

// Runs on the preparing thread. The conversion is done before the lock is taken, so a StartVoice
// on another thread waits only for the map insert.
void SdlAudioDevice::KeepStereo(const AudioClipPtr& clip) {
    std::vector<int16_t> stereo = StereoOf(*clip);
    std::lock_guard lock(stereoMutex_);
    preparedStereo_.insert_or_assign(clip.get(), std::make_pair(clip, std::move(stereo)));
}

std::vector<int16_t> SdlAudioDevice::TakeStereo(const AudioClipPtr& clip) {
    {
        std::lock_guard lock(stereoMutex_);
        if (auto found = preparedStereo_.find(clip.get()); found != preparedStereo_.end()) {
            // Moved out and erased, because the samples now belong to converted_ and later plays
            // find the chunk there.
            std::vector<int16_t> stereo = std::move(found->second.second);
            preparedStereo_.erase(found);
            return stereo;
        }
    }
    return StereoOf(*clip);  // made on the spot, or not deferred at all
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    auto found = converted_.find(clip.get());
    if (found != converted_.end()) {
        return found->second.chunk;
    }
    Converted converted;
    converted.stereo = TakeStereo(clip);
    converted.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.stereo.data()),
                                        static_cast<Uint32>(converted.stereo.size() * sizeof(int16_t)));
    if (!converted.chunk) {
        Log::Warning("cannot prepare the sound " + clip->name() + ": " + Mix_GetError());
        // Nothing is stored on failure, so the next play of this clip tries again.
        return nullptr;
    }
    // The chunk points into the converted samples, so both live as long as the device.
    keptClips_.push_back(clip);
    Mix_Chunk* chunk = converted.chunk;
    // Moving the vector keeps its buffer where it is, so the chunk's pointer into the samples
    // stays valid. The clip held in keptClips_ keeps its address from being reused by another
    // clip, which would then find the wrong chunk.
    converted_.emplace(clip.get(), std::move(converted));
    return chunk;
}

void SdlAudioDevice::Prepare(const AudioClipPtr& clip) {
    preparer_.Queue(clip);
}

bool SdlAudioDevice::CanStart(const AudioClipPtr& clip) {
    return preparer_.ReadyToStart(clip);
}

VoiceId SdlAudioDevice::StartVoice(const VoiceRequest& request) {
    if (!request.clip || request.clip->sampleCount() == 0 || !CanStart(request.clip)) {
        return 0;
    }
    Mix_Chunk* chunk = ChunkFor(request.clip);
    if (!chunk) {
        return 0;
    }
    const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return 0;  // every channel is busy: the newest sound is the one dropped
    }
    Channel& state = channels_[channel];
    // Raised before the id is made, so ids left from the channel's last voice stop matching. The
    // low byte holds channel + 1 and the rest the generation: channel 4 in generation 3 gives 3 *
    // 256 + 5 = 773. An id of 0 thus stays free to mean no voice, and kChannels must fit in that
    // byte.
    ++state.generation;
    state.spatial = request.spatial;
    state.position = request.position;
    state.volume = request.volume;
    ApplyVolume(channel);
    ApplyPlacement(channel);
    return (static_cast<VoiceId>(state.generation) << 8) | static_cast<VoiceId>(channel + 1);
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    const int channel = static_cast<int>(voice & 0xff) - 1;
    if (channel < 0 || channel >= kChannels) {
        return -1;
    }
    return channels_[channel].generation == static_cast<uint32_t>(voice >> 8) ? channel : -1;
}

void SdlAudioDevice::StopVoice(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        channels_[channel].volume = volume;
        ApplyVolume(channel);
    }
}

void SdlAudioDevice::SetVoicePosition(VoiceId voice, glm::vec3 position) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        channels_[channel].position = position;
        ApplyVolume(channel);
        ApplyPlacement(channel);
    }
}

bool SdlAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetListener(glm::vec3 position, glm::vec3 right) {
    listenerPosition_ = position;
    // A near-zero vector cannot be normalized, so +x stands in for it. Playing channels are not
    // touched here; the new values count when ApplyVolume or ApplyPlacement next runs for them.
    listenerRight_ = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1.0f, 0.0f, 0.0f);
}

void SdlAudioDevice::ApplyVolume(int channel) {
    const Channel& state = channels_[channel];
    float volume = std::clamp(state.volume, 0.0f, 1.0f);
    if (state.spatial) {
        const float distance = glm::length(state.position - listenerPosition_);
        // At 120 units the volume is halved, at 360 it is a quarter: 1 / (1 + 360 / 120). It nears
        // zero but is never cut off by distance.
        volume /= 1.0f + distance / kHalfVolumeDistance;
    }
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::ApplyPlacement(int channel) {
    const Channel& state = channels_[channel];
    if (!state.spatial) {
        Mix_SetPanning(channel, 255, 255);
        return;
    }
    const glm::vec3 offset = state.position - listenerPosition_;
    const float length = glm::length(offset);
    // Runs from -1 (left) to 1 (right), and is 0 when the sound is at the listener, where there is
    // no direction. A sound ahead gives 153 in both ears; one fully to the right gives 51 left and
    // 255 right.
    const float side = length > 1e-3f ? glm::dot(offset / length, listenerRight_) : 0.0f;
    // Never fully one-sided: a sound off to the left is still heard in the right ear.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::clamp(0.6f - 0.4f * side, 0.2f, 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::clamp(0.6f + 0.4f * side, 0.2f, 1.0f)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace engine
