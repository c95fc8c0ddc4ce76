#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace engine {

// Parameters of one analytics event: text keys to text values.
using AnalyticsParameters = std::map<std::string, std::string>;

// An analytics service: receives named custom events with their parameters.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// The engine's analytics hook-up: the service the app installed, or none.
// Made fresh with every engine, so every test starts with nothing installed.
class Analytics : public EngineService {
  public:
    // Replaces the installed service; returns it so tests can keep a handle.
    template <class T>
    T& Install(std::unique_ptr<T> service) {
        T& installed = *service;
        service_ = std::move(service);
        return installed;
    }
    AnalyticsService* service() const { return service_.get(); }

    // Sends to the installed service, if any. An analytics failure never reaches the game.
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters);

  private:
    std::unique_ptr<AnalyticsService> service_;
};

}  // namespace engine
