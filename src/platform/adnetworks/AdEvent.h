#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers an advert raises an event to, in the order they subscribed.
// Handlers added while it is raised hear the next raise, not this one.
template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    int HandlerCount() const { return static_cast<int>(handlers_.size()); }

    void Raise(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot) {
            handler(args...);
        }
    }

  private:
    // Cleared when: the advert object goes, or Clear.
    std::vector<Handler> handlers_;
};

}  // namespace engine
