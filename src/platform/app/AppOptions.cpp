/*
 * Turns the command line into an AppOptions and decides whether the program goes on. CLI11 writes
 * some values straight into `out` while it parses; others land in locals first, because their
 * fields are optional or need converting, and are copied once the checks after the parse have
 * passed. An empty result means go on, 0 means help or version was printed, and 2 means the
 * command line was refused.
 */
#include "platform/app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace engine {

namespace {

// A range check alone lets "nan" through (every comparison with it is false), and a NaN frame
// time or run length never adds up to anything: the game would run forever.
const CLI::Validator kFinite(
    [](std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // An empty string means the text passes. "nan", "inf" and an overflowing "1e999" are
        // refused here; text with no number in it, such as "abc", leaves `end` at the start and is
        // left to the range check.
        return end != text.c_str() && !std::isfinite(value) ? "must be a finite number, not " + text
                                                            : std::string();
    },
    "FINITE");

}  // namespace

std::optional<int> AppOptions::Parse(int argc, const char* const* argv, AppOptions& out) {
    CLI::App cli{"sniper: a first-person sniper mission game"};
    cli.set_version_flag("--version", "sniper 1.0");
    std::string logLevel = "info";
    double seconds = 0.0;
    uint32_t seed = 0;
    int startDelay = 0;
    double at = 0.0;

    cli.add_flag("--headless", out.headless, "Run without a window or audio, with a fixed frame time");
    auto* profileOption =
        cli.add_option("--profile", out.profileDir, "Keep the player's profile in this folder");
    cli.add_option("--script", out.scriptPath, "Run this automation script, then exit (1 when a step fails)")
        ->check(CLI::ExistingFile);
    // Both checks must pass; the range allows 10 to 10000 frames per second.
    cli.add_option("--frame-time", out.frameTime, "Seconds per frame when headless")
        ->check(kFinite)
        ->check(CLI::Range(1e-4, 0.1))
        ->capture_default_str();
    cli.add_flag(
        "--fixed-frames", out.fixedFrames,
        "In a window too, run frames of --frame-time instead of real time (repeatable scripted runs)");
    auto* secondsOption = cli.add_option("--seconds", seconds, "Run this many seconds, then exit 0")
                              ->check(kFinite)
                              ->check(CLI::Range(0.0, 1e7));
    cli.add_option("--log-level", logLevel, "Lowest log level printed")
        ->check(CLI::IsMember({"info", "warning", "error"}))
        ->capture_default_str();
    auto* shot =
        cli.add_option("--screenshot", out.screenshotPath, "Save a PNG of the window (needs a window)");
    // `needs` refuses --at without --screenshot, since the time alone would have no effect.
    cli.add_option("--at", at, "Seconds after start for --screenshot")
        ->check(kFinite)
        ->check(CLI::Range(0.0, 1e7))
        ->needs(shot);
    auto* seedOption = cli.add_option("--seed", seed, "Seed the game's random numbers");
    auto* startDelayOption =
        cli.add_option("--start-delay", startDelay,
                       "Seconds the start-up screen waits before loading the menus (0: at once, as the "
                       "start-up benchmarks measure)")
            ->check(CLI::Range(0, 60));
    cli.add_option("--width", out.windowWidth, "Window width in pixels")->check(CLI::Range(160, 16384));
    cli.add_option("--height", out.windowHeight, "Window height in pixels")->check(CLI::Range(120, 16384));
    cli.add_option("--pixels-per-point", out.pixelsPerPoint,
                   "Screen pixels a point (a 96th of an inch) for the UI's size; default: the screen's own")
        ->check(CLI::Range(0.5, 8.0));

    // CLI11 throws for --help and --version too, not just for errors. `exit` prints the matching
    // text and returns 0 for those two.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end well; every refusal is a usage error to the shell.
        return cli.exit(error) == 0 ? 0 : 2;
    }
    if (out.headless && !out.screenshotPath.empty()) {
        std::cerr
            << "--screenshot needs a window: run without --headless (under xvfb-run on a machine with no "
               "display)\n";
        return 2;
    }
    // An empty folder name would fall back to the player's own profile, the one thing a test run
    // with --profile means to keep away from.
    if (*profileOption && out.profileDir.empty()) {
        std::cerr << "--profile needs a folder; an empty one is refused, as it would mean the player's own "
                     "profile\n";
        return 2;
    }
    // Tests whether the option was given, not its value, so "--seconds 0" sets a run length of
    // zero while leaving it out keeps `out.seconds` empty. The seed and start delay below follow
    // the same rule, as 0 is a valid value for both.
    if (*secondsOption) {
        out.seconds = seconds;
    }
    if (*seedOption) {
        out.seed = seed;
    }
    if (*startDelayOption) {
        out.startDelay = startDelay;
    }
    out.screenshotAt = at;
    // IsMember has already refused other words, so the last branch can only mean "info".
    out.logLevel = logLevel == "error"     ? Log::Level::Error
                   : logLevel == "warning" ? Log::Level::Warning
                                           : Log::Level::Info;
    return std::nullopt;
}

}  // namespace engine
