/*
 * Passes events to the installed service, if there is one, and turns a std::exception from it into
 * a warning.
 */
#include "platform/analytics/AnalyticsService.h"

#include <exception>

#include "platform/core/Log.h"

namespace engine {

void Analytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!service_) {
        return;
    }
    try {
        service_->LogEvent(name, parameters);
    } catch (const std::exception& error) {
        Log::Warning(std::string("Analytics event dropped: ") + error.what());
    }
}

}  // namespace engine
