/*
 * Checks that the most recently activated reporter becomes the shared instance and stays so across
 * a scene load, and that AddEvent hands names and parameters on unchanged, an empty name included.
 * Each test runs at least one frame after adding a reporter before it looks at the result.
 */
#include "services/AnalyticsReporter.h"

#include <gtest/gtest.h>

#include "platform/analytics/RecordingAnalytics.h"
#include "support/EngineFixture.h"

namespace {

class AnalyticsReporterTest : public testing_support::EngineFixture {};

TEST_F(AnalyticsReporterTest, LatestActivatedReporterServesAndOutlivesSceneLoads) {
    EXPECT_FALSE(AnalyticsReporter::instance);
    auto& first = MakeNode("Analytics").AddComponent<AnalyticsReporter>();
    RunFrames(1);
    EXPECT_EQ(AnalyticsReporter::instance.get(), &first);

    // The newer reporter takes over while the older one still exists, the reverse of PlayServices,
    // where the first one stays.
    auto& second = MakeNode("Analytics2").AddComponent<AnalyticsReporter>();
    RunFrames(1);
    EXPECT_EQ(AnalyticsReporter::instance.get(), &second);

    engine::LoadScene("Test");
    RunFrames(2);
    ASSERT_TRUE(AnalyticsReporter::instance);
    EXPECT_EQ(AnalyticsReporter::instance.get(), &second);
}

TEST_F(AnalyticsReporterTest, AddEventSendsNameAndParametersAsGiven) {
    auto& recorder =
        engine::Service<engine::Analytics>().Install(std::make_unique<engine::RecordingAnalytics>());
    auto& reporter = MakeNode("Analytics").AddComponent<AnalyticsReporter>();
    RunFrames(1);
    reporter.AddEvent("level_complete", {{"level_index", "7"}});
    reporter.AddEvent("", {});
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].parameters, (engine::AnalyticsParameters{{"level_index", "7"}}));
    EXPECT_EQ(recorder.events[1].name, "");
}

}  // namespace
