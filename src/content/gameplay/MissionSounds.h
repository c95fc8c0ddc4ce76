#pragma once

#include "platform/audio/AudioClip.h"

// The mission flow's sounds, synthesised: the countdown alarm, the failure and
// completion stings, the typewriter tick and the quiet wind of the mission music.
namespace content {

engine::AudioClipPtr AlarmClip();
engine::AudioClipPtr LoseClip();
engine::AudioClipPtr WinClip();
engine::AudioClipPtr TypingClip();
engine::AudioClipPtr MissionMusicClip();

}  // namespace content
