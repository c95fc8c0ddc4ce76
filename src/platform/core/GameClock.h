#pragma once

#include <cstdint>

namespace engine {

// The speed and reading of game time. App-lifetime state, reset when an app starts.
struct GameClock {
    // 1 normal, 0 stopped, 1e-7 almost stopped.
    static inline double speed = 1.0;
    // This frame's real duration (clamped to kMaxFrameTime) times the speed.
    // Inside FixedUpdate it reads the fixed step.
    static inline double frameTime = 0.0;
    // Game time since the app started.
    static inline double now = 0.0;
    // The frame's real duration, clamped: for what must move while the clock is stopped.
    static inline double realFrameTime = 0.0;
    // Real time since the app started.
    static inline double realNow = 0.0;
    static inline uint64_t frameCount = 0;

    static constexpr double kFixedStep = 0.02;
    static constexpr double kMaxFrameTime = 0.1;

    static void Reset() {
        speed = 1.0;
        frameTime = 0.0;
        now = 0.0;
        realFrameTime = 0.0;
        realNow = 0.0;
        frameCount = 0;
    }
};

}  // namespace engine
