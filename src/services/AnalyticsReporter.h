#pragma once

#include <string>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The one component through which the game sends analytics events. The most
// recently activated reporter serves; it keeps its object across scene loads.
class AnalyticsReporter : public engine::Component {
  public:
    // The reporter that most recently became active (cleared when the app starts).
    static engine::Ref<AnalyticsReporter> instance;

    void OnFirstActive() override;
    void OnStart() override;

    // Sends one custom event to the app's analytics service; the answer is not examined.
    void AddEvent(const std::string& eventName, const engine::AnalyticsParameters& parameters);
};
