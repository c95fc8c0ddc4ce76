#pragma once

#include "platform/core/Component.h"

namespace content {

// Marks the root of a modal window: it is meant to sit over everything drawn before it and to
// take every touch outside its window, so the layout rules let it cover other controls.
class Modal final : public engine::Component {};

}  // namespace content
