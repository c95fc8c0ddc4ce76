#include "menus/EnergyBar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "menus/TopBarScript.h"
#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Node.h"
#include "profile/PlayerPrefsManager.h"

engine::Ref<EnergyBar> EnergyBar::instance;

namespace {

engine::AppStatics::OnAppStart resetEnergyBarInstance{[] { EnergyBar::instance.reset(); }};

constexpr double kTicksPerHour = 60.0 * static_cast<double>(engine::LocalClock::kTicksPerMinute);
constexpr uint64_t kTicksPerMillisecond = engine::LocalClock::kTicksPerSecond / 1000;

bool ParseTicks(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool EnergyBar::RegisterInstance() {
    if (instance && instance.get() != this) {
        isDuplicate_ = true;
        engine::Destroy(node());
        return false;
    }
    instance = this;
    return true;
}

void EnergyBar::OnStart() {
    // Moved out of its scene here rather than on first activation: the scene is
    // still walking its roots then.
    if (!isDuplicate_ && !node().parent()) {
        engine::KeepAcrossScenes(node());
    }
}

void EnergyBar::OnFirstActive() {
    if (!RegisterInstance()) {
        return;
    }
    secondsToWait *= 1000.0f;
    uint64_t stored = 0;
    if (!ParseTicks(PlayerPrefsManager::GetLastChestOpen(), stored)) {
        // A damaged refill time credits nothing; the refill test then treats a
        // refill as due, so a player below full is topped up again soon.
        return;
    }
    lastChestOpen = stored;
    CalculateHoursAfterPlayerReturn();
}

void EnergyBar::CalculateHoursAfterPlayerReturn() {
    // Signed, so a clock set back before the stored time reads as negative hours away.
    const auto span = static_cast<int64_t>(engine::LocalClock::Now() - lastChestOpen);
    const double hours = std::trunc(static_cast<double>(span) / kTicksPerHour);
    if (hours < 1.0) {
        return;
    }
    if (hours >= 11.0) {
        PlayerPrefsManager::SetEnergy(kFullEnergy);
    } else {
        const int credited = PlayerPrefsManager::GetEnergy() + static_cast<int>(hours);
        PlayerPrefsManager::SetEnergy(std::min(credited, kFullEnergy));
    }
    CollectEnergy();
}

void EnergyBar::FixedUpdate() {
    if (isDuplicate_ || PlayerPrefsManager::GetEnergy() >= kFullEnergy) {
        return;
    }
    diff = engine::LocalClock::Now() - lastChestOpen;
    m = diff / kTicksPerMillisecond;
    secondLeft = (secondsToWait - static_cast<float>(m)) / 1000.0f;
    IsEnergyAvailable();
}

void EnergyBar::IsEnergyAvailable() {
    if (!(secondLeft < 0.0f)) {
        return;
    }
    PlayerPrefsManager::SetEnergy(PlayerPrefsManager::GetEnergy() + 1);
    CollectEnergy();
    if (TopBarScript* topBar = engine::FindFirst<TopBarScript>()) {
        topBar->InitEnergyBar();
    }
}

void EnergyBar::CollectEnergy() {
    lastChestOpen = engine::LocalClock::Now();
    PlayerPrefsManager::SetLastChestOpen(std::to_string(lastChestOpen));
}
