#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Local date and time as ticks: 100-ns units since 0001-01-01 00:00 local time.
class LocalClock {
  public:
    static constexpr uint64_t kTicksPerSecond = 10'000'000ull;
    static constexpr uint64_t kTicksPerMinute = 60 * kTicksPerSecond;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr uint64_t kUnixEpochTicks = 621'355'968'000'000'000ull;

    virtual ~LocalClock() = default;
    virtual uint64_t NowTicks() const = 0;

    // The clock the app installed (the system clock unless a test put a fake one).
    static const LocalClock& Current();
    static uint64_t Now() { return Current().NowTicks(); }
    static void Install(std::shared_ptr<LocalClock> clock);
};

class SystemLocalClock final : public LocalClock {
  public:
    uint64_t NowTicks() const override;
};

// A clock that reads what the test set, and moves only when told.
class FakeLocalClock final : public LocalClock {
  public:
    explicit FakeLocalClock(uint64_t ticks = kUnixEpochTicks) : ticks_(ticks) {}
    uint64_t NowTicks() const override { return ticks_; }
    void Set(uint64_t ticks) { ticks_ = ticks; }
    void AdvanceMinutes(double minutes) { ticks_ += static_cast<uint64_t>(minutes * kTicksPerMinute); }

  private:
    uint64_t ticks_;
};

}  // namespace engine
