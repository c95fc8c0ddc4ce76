#pragma once

// A short buzz of the phone when the player's shot leaves the rifle and when it strikes someone.
// It goes with the sound effects: a player who silenced the game wants a quiet phone as well.
class Haptics {
  public:
    static void Buzz();
};
