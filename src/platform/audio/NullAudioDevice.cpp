/*
 * Stands in for a sound output by bookkeeping alone: a start adds a voice with its end time on
 * GameClock::realNow, and an entry in the record of what was played. Queries compare that end time
 * with the clock, so voices run out without any update call.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameClock.h"

namespace engine {

VoiceId NullAudioDevice::StartVoice(const VoiceRequest& request) {
    if (!request.clip) {
        return 0;
    }
    // Finished voices are dropped here so a long headless run keeps a short list.
    std::erase_if(voices_, [](const Voice& v) { return GameClock::realNow >= v.endsAt; });
    if (played_.capacity() < kMaxRecorded) {
        // Growing a step at a time would reallocate the record in the middle of play.
        played_.reserve(kMaxRecorded);
    }
    // At 20000 entries the oldest 10000 go, so the reserved block is not outgrown; their names
    // stay in names_.
    if (played_.size() >= kMaxRecorded) {
        played_.erase(played_.begin(), played_.begin() + kMaxRecorded / 2);
    }
    const VoiceId id = nextVoice_++;
    const double endsAt = request.loop ? std::numeric_limits<double>::infinity()
                                       : GameClock::realNow + static_cast<double>(request.clip->length());
    voices_.push_back(Voice{id, endsAt, request.volume});
    played_.push_back(Played{Kept(request.clip->name()), Kept(request.sourcePath), request.volume,
                             request.loop, request.spatial, request.position, GameClock::realNow,
                             GameClock::now, id});
    return id;
}

void NullAudioDevice::StopVoice(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::SetVoiceVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_) {
        if (v.id == voice) {
            v.volume = volume;
        }
    }
}

void NullAudioDevice::SetVoicePosition(VoiceId, glm::vec3) {}

const NullAudioDevice::Voice* NullAudioDevice::FindVoice(VoiceId voice) const {
    for (const Voice& v : voices_) {
        if (v.id == voice) {
            return &v;
        }
    }
    return nullptr;
}

bool NullAudioDevice::IsVoicePlaying(VoiceId voice) const {
    const Voice* found = FindVoice(voice);
    // A 2 second clip started at 10.0 still plays at 11.9 and has ended at 12.0; a loop's infinite
    // end is never reached.
    return found && GameClock::realNow < found->endsAt;
}

float NullAudioDevice::VolumeOf(VoiceId voice) const {
    // A finished voice can stay listed until the next start, so the clock is checked before its
    // volume is read.
    return IsVoicePlaying(voice) ? FindVoice(voice)->volume : 0.0f;
}

void NullAudioDevice::SetListener(glm::vec3, glm::vec3) {}

int NullAudioDevice::CountOf(std::string_view clipName) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.clip == clipName; }));
}

// The set's strings do not move when it rehashes, so views handed out earlier stay valid as names
// are added.
std::string_view NullAudioDevice::Kept(std::string_view name) {
    auto found = names_.find(name);
    if (found == names_.end()) {
        found = names_.emplace(name).first;
    }
    return *found;
}

// Both are emptied together because the entries' views point into names_. Voices still sounding
// and the next id are left as they are.
void NullAudioDevice::Clear() {
    played_.clear();
    names_.clear();
}

}  // namespace engine
