/*
 * Logs two lines per Space press: twelve hours in clock ticks, then the same span divided back
 * into hours.
 */
#include "menus/TimeTesting.h"

#include <string>

#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/input/TouchInput.h"

void TimeTesting::Update() {
    if (!engine::TouchInput::Get().GetKeyDown("Space")) {
        return;
    }
    constexpr uint64_t kTicksPerHour = 60 * engine::LocalClock::kTicksPerMinute;
    const uint64_t now = engine::LocalClock::Now();
    // The current time cancels out, leaving 12 * kTicksPerHour, so the second line reads
    // 12.000000.
    const uint64_t span = (now + 12 * kTicksPerHour) - now;
    engine::Log::Info(std::to_string(span));
    engine::Log::Info(std::to_string(static_cast<double>(span) / static_cast<double>(kTicksPerHour)));
}
