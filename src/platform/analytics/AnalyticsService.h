#pragma once

#include <map>
#include <string>

#include "platform/core/Engine.h"

namespace engine {

// Parameters of one analytics event: text keys to text values.
using AnalyticsParameters = std::map<std::string, std::string>;

// Where named custom events go. The engine's service (Service<AnalyticsService>())
// forwards to the installed sink: the local event log in the shipped game, a
// recorder in tests, or nothing at all.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

class AnalyticsService : public EngineService {
  public:
    // Replaces the sink; null sends events nowhere.
    void Install(std::unique_ptr<AnalyticsSink> sink) { sink_ = std::move(sink); }
    AnalyticsSink* sink() const { return sink_.get(); }

    // Never throws: an analytics failure must not touch the game.
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters);

  private:
    std::unique_ptr<AnalyticsSink> sink_;
};

}  // namespace engine
