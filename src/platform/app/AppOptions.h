#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Log.h"

namespace engine {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    std::string profileDir;  // empty: the user's data folder
    std::string scriptPath;
    double frameTime = 1.0 / 60.0;  // headless frames; a window runs in real time
    bool fixedFrames = false;       // a window runs frames of frameTime too
    std::optional<double> seconds;  // run this long, then exit 0
    Log::Level logLevel = Log::Level::Info;
    std::string screenshotPath;
    double screenshotAt = 0.0;
    std::optional<uint32_t> seed;
    // Seconds the start-up loading screen waits before it loads the menus; none: the scene's own.
    std::optional<int> startDelay;
    int windowWidth = 1280;
    int windowHeight = 720;
    // Pixels a point (a 96th of an inch) on the screen, where the window's own reading is wrong or
    // missing (a phone's size tried on a desktop); none: the window's.
    std::optional<float> pixelsPerPoint;

    // Parses argv. Returns an exit status when the program should stop now
    // (--help: 0, a bad option: 2, after printing why), nothing to go on.
    static std::optional<int> Parse(int argc, const char* const* argv, AppOptions& out);
};

}  // namespace engine
