/*
 * Checks the analytics log as it lands on disk, and the Analytics service that passes events on.
 * Each file test builds an AnalyticsEventLog on a path under a temporary folder of its own, logs
 * events, then reads the file back as one JSON value per line. The last test needs no file: it
 * installs a recorder in the service and looks at what reaches it.
 */
#include "platform/analytics/AnalyticsEventLog.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/analytics/RecordingAnalytics.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, since the first getline fails. A line that is
// not complete JSON makes parse throw, which fails the calling test.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

class AnalyticsEventLogTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A new session id in the name keeps test runs out of each other's files. The folder is
        // only named here, not created.
        dir_ = fs::temp_directory_path() / ("analytics-test-" + engine::AnalyticsEventLog::NewSessionId());
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload does not throw, so failed cleanup cannot fail a test. The logs
        // are locals of the test bodies and have already closed their files by now.
        fs::remove_all(dir_, ignored);
        EngineFixture::TearDown();
    }
    fs::path dir_;
};

TEST_F(AnalyticsEventLogTest, WritesEachEventAsOneFlushedJsonLine) {
    // Neither dir_ nor "profile" exists yet, so the lines read back also prove that the log
    // creates missing parent folders.
    const fs::path file = dir_ / "profile" / engine::AnalyticsEventLog::kFileName;
    engine::AnalyticsEventLog log(file, "s1", [] { return std::string("2026-01-01T00:00:00.000Z"); });
    log.LogEvent("level_start", {{"level_index", "1"}});
    // Read while the log is still open: each event must already be on disk.
    log.LogEvent("level_complete", {{"level_index", "1"}});
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["time"], "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(lines[0]["session"], "s1");
    EXPECT_EQ(lines[0]["name"], "level_start");
    // Parameter values stay text: "1" must not turn into the number 1.
    EXPECT_TRUE(lines[0]["parameters"]["level_index"].is_string());
    EXPECT_EQ(lines[0]["parameters"]["level_index"], "1");
    EXPECT_EQ(lines[1]["name"], "level_complete");
}

TEST_F(AnalyticsEventLogTest, LaterSessionsAppendWithTheirOwnIds) {
    const fs::path file = dir_ / engine::AnalyticsEventLog::kFileName;
    {
        // No session id is passed, so each log makes its own. The inner scope destroys this one
        // before the second opens the same file, which must append and not truncate.
        engine::AnalyticsEventLog first(file);
        first.LogEvent("level_start", {});
    }
    engine::AnalyticsEventLog second(file);
    second.LogEvent("level_fail", {{"level_index", "3"}});
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0]["session"], lines[1]["session"]);
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"level_index", "3"}}));
}

TEST_F(AnalyticsEventLogTest, AnUnwritableFolderDropsEventsWithOneWarning) {
    // A plain file where the profile folder should be: no rights setting can write through it.
    fs::create_directories(dir_);
    std::ofstream(dir_ / "profile") << "not a folder";
    const fs::path file = dir_ / "profile" / engine::AnalyticsEventLog::kFileName;
    // Clears earlier lines so that only warnings caused by this log are counted.
    engine::Log::Clear();
    engine::AnalyticsEventLog log(file);
    log.LogEvent("level_start", {{"level_index", "1"}});
    log.LogEvent("level_fail", {{"level_index", "1"}});
    EXPECT_FALSE(log.writable());
    EXPECT_FALSE(fs::exists(file));
    int warnings = 0;
    for (const auto& line : engine::Log::Lines()) {
        warnings +=
            line.level == engine::Log::Level::Warning && line.text.find("Analytics") != std::string::npos;
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsEventLogTest, EngineForwardsToTheInstalledServiceOnly) {
    auto& analytics = engine::Service<engine::Analytics>();
    analytics.LogEvent("dropped", {});  // nothing installed: no effect, no error
    auto& recorder = analytics.Install(std::make_unique<engine::RecordingAnalytics>());
    analytics.LogEvent("level_start", {{"level_index", "2"}});
    // One event, not two: what was logged before Install is dropped, not kept and replayed.
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, "level_start");
    EXPECT_EQ(recorder.events[0].parameters.at("level_index"), "2");
}

}  // namespace
