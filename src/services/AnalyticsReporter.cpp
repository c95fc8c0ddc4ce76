/*
 * Forwards events to the analytics service and publishes the serving reporter through a static
 * reference, which each newly activated reporter takes over.
 */
#include "services/AnalyticsReporter.h"

#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"

engine::Ref<AnalyticsReporter> AnalyticsReporter::instance;

namespace {
engine::AppStatics::OnAppStart resetReporter{[] { AnalyticsReporter::instance.reset(); }};
}

void AnalyticsReporter::OnFirstActive() {
    instance = this;
}

void AnalyticsReporter::OnStart() {
    engine::KeepAcrossScenes(node());
}

void AnalyticsReporter::AddEvent(const std::string& eventName,
                                 const engine::AnalyticsParameters& parameters) {
    // The service is looked up on each call, so the reporter keeps no reference to it.
    engine::Service<engine::Analytics>().LogEvent(eventName, parameters);
}
