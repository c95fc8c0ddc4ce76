#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

// A list of handlers bound to a control (a button's click, a slider's change).
// A handler added with an owner is skipped once that owner is destroyed, so a
// screen that goes away never gets called back through a dangling capture.
template <class... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int AddListener(Handler handler) { return Add(Ref<Component>{}, false, std::move(handler)); }
    int AddListener(Component& owner, Handler handler) {
        return Add(Ref<Component>(owner), true, std::move(handler));
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Handlers added or removed while this runs take effect on the next Invoke.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            if (listener.owned && !listener.owner) {
                continue;
            }
            listener.call(args...);
        }
    }

  private:
    struct Listener {
        int id;
        Ref<Component> owner;
        bool owned;
        Handler call;
    };
    int Add(Ref<Component> owner, bool owned, Handler handler) {
        const int id = nextId_++;
        listeners_.push_back(Listener{id, owner, owned, std::move(handler)});
        return id;
    }

    // Cleared when: the control is destroyed, or RemoveAllListeners.
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
