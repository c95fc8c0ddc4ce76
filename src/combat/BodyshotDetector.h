#pragma once

#include "platform/core/Component.h"

// Marks a character in the scenes; nothing looks it up.
// Kept for the design: no scene places it.
class BodyshotDetector : public engine::Component {};
