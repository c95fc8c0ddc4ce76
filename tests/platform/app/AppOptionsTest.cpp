/*
 * Passes argument lists to AppOptions::Parse and checks both the returned status and the options
 * filled in. An accepted command line returns no value, a refused one returns 2 and --help returns
 * 0. The local Parse helper adds the program name and swallows what is printed.
 */
#include "platform/app/AppOptions.h"

#include <fstream>

#include <gtest/gtest.h>

namespace {

using engine::AppOptions;

std::optional<int> Parse(std::vector<const char*> args, AppOptions& out) {
    // By convention the first argument is the program's name, so it is put in front here and the
    // tests list just the options. The vector is a copy, so the caller's list stays as it was.
    args.insert(args.begin(), "sniper");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto status = AppOptions::Parse(static_cast<int>(args.size()), args.data(), out);
    // Fetching the text is what ends a capture, and GoogleTest allows one capture per stream at a
    // time, so this must happen before the next call.
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return status;
}

TEST(AppOptions, ReadsEveryOption) {
    const std::string script = testing::TempDir() + "options_script.txt";
    // A script that does not exist is refused, so the file is made first; the temporary stream
    // closes at the end of this statement, before Parse looks for it.
    std::ofstream(script) << "frames 1\n";
    AppOptions options;
    const auto status =
        Parse({"--headless", "--profile", "/tmp/p", "--script", script.c_str(), "--frame-time", "0.02",
               "--seconds", "3", "--log-level", "warning", "--seed", "7", "--start-delay", "0"},
              options);
    EXPECT_FALSE(status.has_value());
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.profileDir, "/tmp/p");
    EXPECT_EQ(options.scriptPath, script);
    EXPECT_DOUBLE_EQ(options.frameTime, 0.02);
    EXPECT_EQ(options.seconds, 3.0);
    EXPECT_EQ(options.logLevel, engine::Log::Level::Warning);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.startDelay, 0);
}

TEST(AppOptions, DefaultsAndRefusals) {
    AppOptions defaults;
    EXPECT_FALSE(Parse({}, defaults).has_value());
    EXPECT_DOUBLE_EQ(defaults.frameTime, 1.0 / 60.0);
    EXPECT_FALSE(defaults.seconds.has_value());
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_FALSE(defaults.startDelay.has_value());

    // The rows probe the edges of the ranges: a frame time of 0 or 1 is refused where 0.02 passes,
    // and a start delay of -1 or 61 where 0 passes.
    const std::vector<std::vector<const char*>> refused = {
        {"--headless", "--screenshot", "a.png"},  // nothing to take a picture of
        {"--at", "2"},                            // --at without --screenshot
        {"--frame-time", "0"},
        {"--frame-time", "1"},
        {"--log-level", "debug"},
        {"--script", "/no/such/file.txt"},
        {"--seconds", "-1"},
        {"--start-delay", "-1"},
        {"--start-delay", "61"},
        {"--start-delay", "1.5"},
        {"--unknown"},
        {"--profile", ""},  // would be the player's own profile
        // Numbers that never add up to anything: a run on them would never end.
        {"--frame-time", "nan"},
        {"--frame-time", "-nan"},
        {"--frame-time", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--screenshot", "a.png", "--at", "nan"},
    };
    for (const auto& args : refused) {
        // New options for every row, so values read before one refusal cannot affect the next row.
        AppOptions options;
        EXPECT_EQ(Parse(args, options), std::optional<int>(2)) << args[0];
    }
    AppOptions help;
    EXPECT_EQ(Parse({"--help"}, help), std::optional<int>(0));
}

}  // namespace
