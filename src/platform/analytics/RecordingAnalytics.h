#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

namespace engine {

// Keeps every event in order, for tests and scripted runs.
class RecordingAnalytics : public AnalyticsService {
  public:
    struct Event {
        std::string name;
        AnalyticsParameters parameters;
    };

    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        events.push_back({name, parameters});
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& event : events) {
            names.push_back(event.name);
        }
        return names;
    }

    std::vector<Event> events;  // cleared when the recorder is made
};

}  // namespace engine
