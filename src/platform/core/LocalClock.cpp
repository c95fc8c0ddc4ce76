/*
 * Holds the one clock that local time is read through, and turns the system's UTC time into local
 * ticks. Install swaps the held clock, Current hands it out, and an app start puts a new system
 * clock back.
 */
#include "platform/core/LocalClock.h"

#include <chrono>
#include <ctime>

#include "platform/core/AppStatics.h"

namespace engine {
namespace {
// Cleared when: an app starts (back to the system clock).
std::shared_ptr<LocalClock>& installed() {
    static std::shared_ptr<LocalClock> clock = std::make_shared<SystemLocalClock>();
    return clock;
}
AppStatics::OnAppStart resetClock{[] { installed() = std::make_shared<SystemLocalClock>(); }};
}  // namespace

const LocalClock& LocalClock::Current() {
    return *installed();
}

void LocalClock::Install(std::shared_ptr<LocalClock> clock) {
    // Null brings back the system clock.
    installed() = clock ? std::move(clock) : std::make_shared<SystemLocalClock>();
}

uint64_t SystemLocalClock::NowTicks() const {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const auto hundredNs = duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch).count();
    std::time_t seconds = static_cast<std::time_t>(hundredNs / 10'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is seconds east of UTC: at UTC+2 it is 7200, which adds 72,000,000,000 ticks.
    const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * 10'000'000;
    return kUnixEpochTicks + static_cast<uint64_t>(hundredNs + offsetTicks);
}

}  // namespace engine
