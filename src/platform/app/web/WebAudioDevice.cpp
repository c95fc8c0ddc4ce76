#include "platform/app/web/WebAudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

namespace {
// Placed sounds fade with distance as on the desktop; a rifle report at a few hundred metres is still heard.
constexpr float kHalfVolumeDistance = 120.0f;

// clang-format off
EM_JS(int, WebAudioOpen, (), {
    if (Module.sniperAudio) return 1;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const context = new Context();
    Module.sniperAudio = {context : context, clips : new Map(), voices : new Map()};
    // Browsers start sound only from a player's gesture: the first touch, click or key resumes it.
    const resume = function() {
        if (context.state !== "running") context.resume();
    };
    ["touchstart", "touchend", "mousedown", "keydown"].forEach(function(type) {
        document.addEventListener(type, resume, true);
    });
    // A hidden page (another tab, the phone's home screen, the screen locked) plays nothing, and
    // its sound comes back with it, as a player expects of a phone game.
    document.addEventListener("visibilitychange", function() {
        if (document.hidden) {
            if (context.state === "running") {
                Module.sniperAudio.suspendedWhileHidden = true;
                context.suspend();
            }
        } else if (Module.sniperAudio.suspendedWhileHidden) {
            Module.sniperAudio.suspendedWhileHidden = false;
            context.resume().catch(function() {});
        }
    });
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, WebAudioAddClip, (int id, const int16_t* samples, int count, int rate), {
    const audio = Module.sniperAudio;
    const buffer = audio.context.createBuffer(1, Math.max(count, 1), rate);
    const channel = buffer.getChannelData(0);
    const first = samples >> 1;
    for (let i = 0; i < count; ++i) channel[i] = HEAP16[first + i] / 32768;
    audio.clips.set(id, buffer);
});
// clang-format on

// clang-format off
EM_JS(int, WebAudioPlay, (double voice, int clip, int loop, double left, double right), {
    const audio = Module.sniperAudio;
    const context = audio.context;
    const buffer = audio.clips.get(clip);
    if (!buffer) return 0;
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = !!loop;
    const leftGain = context.createGain();
    const rightGain = context.createGain();
    leftGain.gain.value = left;
    rightGain.gain.value = right;
    const merger = context.createChannelMerger(2);
    source.connect(leftGain).connect(merger, 0, 0);
    source.connect(rightGain).connect(merger, 0, 1);
    merger.connect(context.destination);
    // Until the page may play sound the clock stands still, so a one-shot's end is counted in
    // real time: a sound asked for before the first touch is over when it would have been.
    const entry = {source : source, left : leftGain, right : rightGain, loop : !!loop,
                   endsAt : performance.now() + buffer.duration * 1000};
    source.onended = function() {
        if (audio.voices.get(voice) === entry) audio.voices.delete(voice);
        merger.disconnect();
    };
    audio.voices.set(voice, entry);
    source.start();
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, WebAudioStop, (double voice), {
    const entry = Module.sniperAudio.voices.get(voice);
    if (!entry) return;
    Module.sniperAudio.voices.delete(voice);
    try {
        entry.source.stop();
    } catch (e) {
    }
});
// clang-format on

// clang-format off
EM_JS(void, WebAudioMix, (double voice, double left, double right), {
    const entry = Module.sniperAudio.voices.get(voice);
    if (!entry) return;
    entry.left.gain.value = left;
    entry.right.gain.value = right;
});
// clang-format on

// clang-format off
EM_JS(int, WebAudioPlaying, (double voice), {
    const entry = Module.sniperAudio.voices.get(voice);
    return entry && (entry.loop || performance.now() < entry.endsAt) ? 1 : 0;
});
// clang-format on
}  // namespace

std::shared_ptr<WebAudioDevice> WebAudioDevice::Open() {
    if (!WebAudioOpen()) {
        Log::Warning("this browser has no audio, playing in silence");
        return nullptr;
    }
    return std::shared_ptr<WebAudioDevice>(new WebAudioDevice());
}

int WebAudioDevice::ClipIdFor(const AudioClipPtr& clip) {
    if (auto found = clipIds_.find(clip.get()); found != clipIds_.end()) {
        return found->second;
    }
    const int id = int(keptClips_.size()) + 1;
    const std::vector<int16_t> pcm = clip->ToPcm16();
    WebAudioAddClip(id, pcm.data(), int(pcm.size()), clip->frequency());
    keptClips_.push_back(clip);
    clipIds_.emplace(clip.get(), id);
    return id;
}

VoiceId WebAudioDevice::StartVoice(const VoiceRequest& request) {
    if (!request.clip || request.clip->sampleCount() == 0) {
        return 0;
    }
    for (VoiceSlot& slot : voices_) {
        if (slot.id && !WebAudioPlaying(double(slot.id))) {
            slot.id = 0;
        }
    }
    VoiceSlot* free = SlotOf(0);
    if (!free) {
        return 0;  // every voice is busy: the newest sound is the one dropped, as on the desktop
    }
    const int clip = ClipIdFor(request.clip);
    const VoiceId voice = nextVoice_++;
    const Voice state{request.spatial, request.position, request.volume};
    if (!WebAudioPlay(double(voice), clip, request.loop ? 1 : 0, 0.0, 0.0)) {
        return 0;
    }
    *free = VoiceSlot{voice, state};
    ApplyMix(voice, state);
    return voice;
}

WebAudioDevice::VoiceSlot* WebAudioDevice::SlotOf(VoiceId voice) {
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [voice](const VoiceSlot& slot) { return slot.id == voice; });
    return found == voices_.end() ? nullptr : &*found;
}

const WebAudioDevice::VoiceSlot* WebAudioDevice::SlotOf(VoiceId voice) const {
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [voice](const VoiceSlot& slot) { return slot.id == voice; });
    return found == voices_.end() ? nullptr : &*found;
}

void WebAudioDevice::StopVoice(VoiceId voice) {
    WebAudioStop(double(voice));
    if (VoiceSlot* slot = voice ? SlotOf(voice) : nullptr) {
        slot->id = 0;
    }
}

void WebAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    if (VoiceSlot* slot = voice ? SlotOf(voice) : nullptr) {
        slot->state.volume = volume;
        ApplyMix(voice, slot->state);
    }
}

void WebAudioDevice::SetVoicePosition(VoiceId voice, glm::vec3 position) {
    if (VoiceSlot* slot = voice ? SlotOf(voice) : nullptr) {
        slot->state.position = position;
        ApplyMix(voice, slot->state);
    }
}

bool WebAudioDevice::IsVoicePlaying(VoiceId voice) const {
    return voice && SlotOf(voice) && WebAudioPlaying(double(voice));
}

void WebAudioDevice::SetListener(glm::vec3 position, glm::vec3 right) {
    listenerPosition_ = position;
    listenerRight_ = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1.0f, 0.0f, 0.0f);
}

void WebAudioDevice::ApplyMix(VoiceId voice, const Voice& state) const {
    float volume = std::clamp(state.volume, 0.0f, 1.0f);
    float left = 1.0f, right = 1.0f;
    if (state.spatial) {
        const glm::vec3 offset = state.position - listenerPosition_;
        const float distance = glm::length(offset);
        volume /= 1.0f + distance / kHalfVolumeDistance;
        const float side = distance > 1e-3f ? glm::dot(offset / distance, listenerRight_) : 0.0f;
        // Never fully one-sided: a sound off to the left is still heard in the right ear.
        left = std::clamp(0.6f - 0.4f * side, 0.2f, 1.0f);
        right = std::clamp(0.6f + 0.4f * side, 0.2f, 1.0f);
    }
    WebAudioMix(double(voice), double(volume * left), double(volume * right));
}

}  // namespace engine
