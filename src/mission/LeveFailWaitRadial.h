#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
}

// A notification without arguments.
using WaitRadial = std::function<void()>;

// The shared "ring drained" event: whoever subscribes hears each drain.
class WaitRadialEvent {
  public:
    int Subscribe(WaitRadial listener);
    void Raise() const;
    void Clear() { listeners_.clear(); }

  private:
    std::vector<std::pair<int, WaitRadial>> listeners_;
    int nextId_ = 1;
};

// The draining ring of the failure screen: full when shown, empty after five
// seconds of game time.
class LeveFailWaitRadial : public engine::Component {
  public:
    // Raised once each time a ring drains (subscribers cleared when the app starts).
    static WaitRadialEvent Radial;

    engine::Ref<engine::Image> radial;
    bool stop = false;  // cleared each time the ring is enabled

    void OnEnable() override;
    void Update() override;
    void Stop();
};
