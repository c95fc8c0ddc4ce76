#include "combat/BodyshotDetector.h"
