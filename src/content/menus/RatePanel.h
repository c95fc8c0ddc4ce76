#pragma once

#include "frontend/LinksConfig.h"

namespace engine {
class Node;
}
class RateUs;

namespace content {

// The two-step rating prompt as a hidden modal named "RatePanel" under `canvas`
// (the menu scene's, or the gameplay scene's completion screen's). Show its node
// to open it; RateUs starts it on its first step.
RateUs& BuildRatePanel(engine::Node& canvas, const LinksConfig& links);

}  // namespace content
