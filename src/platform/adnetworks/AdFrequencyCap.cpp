/*
 * Reads the session's real clock to judge the quiet start and the spacing since the last Shown
 * call.
 */
#include "platform/adnetworks/AdFrequencyCap.h"

#include "platform/core/GameClock.h"

namespace engine {

bool AdFrequencyCap::Capped() const {
    const double now = GameClock::realNow;
    if (now < quietStart_) {
        return true;
    }
    return lastShown_ >= 0.0 && now - lastShown_ < spacing_;
}

void AdFrequencyCap::Shown() {
    lastShown_ = GameClock::realNow;
}

}  // namespace engine
