#pragma once

// The sound the player chose in the settings, carried from the profile to the sound sources: with
// "Sound effects" off no effect is heard, whatever plays it (the rifle, an impact, the clock's
// ticks, the alarm, a click), while music keeps to its own switch. Like the picture, the game
// copies the choice over at launch and at the start of every frame, so either settings screen's
// change (or a script's) is heard from the next frame.
class SoundSettings {
  public:
    static void Apply();
};
