#pragma once

#include <functional>

// Who grants a rewarded video's outcome when the video network reports it. The
// screen that owns a reward purpose holds it while it can grant (a menu while it
// is shown, the mission manager for its scene); the ad manager delivers to
// whoever holds the purpose and never names a screen. A result for a purpose
// nobody holds is dropped, as a result for a screen that is away always was.
class RewardReceivers {
  public:
    struct Receiver {
        std::function<void()> granted;  // the video was watched to the end
        std::function<void()> refused;  // the video was skipped or failed
    };

    // Replaces whoever held the purpose; `holder` identifies the caller for Release.
    static void Hold(int purpose, const void* holder, Receiver receiver);
    // Lets the purpose go, unless another holder has taken it since.
    static void Release(int purpose, const void* holder);

    static void Grant(int purpose);
    static void Refuse(int purpose);
};
