#pragma once

#include "platform/core/Component.h"

// Marks a character in the scenes; nothing looks it up.
class BodyshotDetector : public engine::Component {};
