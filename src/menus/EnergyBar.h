#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// Keeps the profile's energy topped up: credits the whole hours the player was
// away when the app starts, then grants one unit per refill interval while it
// runs. One instance lives for the whole run of the app; a later copy removes itself.
class EnergyBar : public engine::Component {
  public:
    static constexpr int kFullEnergy = 10;

    // The single live instance (cleared when the app starts; empty until the first one is active).
    static engine::Ref<EnergyBar> instance;

    // Refill interval: seconds on the scene object, milliseconds once the bar is first active.
    float secondsToWait = 5.0f;
    // Ticks of the last refill (cleared when: never; each grant and the time-away credit move it).
    uint64_t lastChestOpen = 0;
    // Seconds until the next refill, negative when one is due (recomputed every fixed step below full).
    float secondLeft = 0.0f;
    // Ticks since lastChestOpen, and the same in whole milliseconds, as last computed.
    uint64_t diff = 0;
    uint64_t m = 0;

    void OnFirstActive() override;
    void OnStart() override;
    void FixedUpdate() override;

    void CalculateHoursAfterPlayerReturn();
    void IsEnergyAvailable();
    void CollectEnergy();

  private:
    bool RegisterInstance();
    // A copy made while another instance lives: it removes itself and counts nothing.
    bool isDuplicate_ = false;
};
