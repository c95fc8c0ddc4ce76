#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

// Cleared when: an app starts (ResetRegistry). The slots themselves are Object::slots_.
struct Registry {
    std::vector<uint32_t> freeSlots;
    int live = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    if (slots_.empty()) {
        slots_.push_back(Slot{});  // slot 0 is the null id
    }
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = this;
    id_ = ObjectId{index, slots_[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    if (id_.index < slots_.size() && slots_[id_.index].object == this) {
        Slot& slot = slots_[id_.index];
        slot.object = nullptr;
        ++slot.generation;
        r.freeSlots.push_back(id_.index);
        --r.live;
    }
}

void Object::TakeNewId() {
    if (id_.index < slots_.size() && slots_[id_.index].object == this) {
        id_.generation = ++slots_[id_.index].generation;
    }
}

void Object::ResetRegistry() {
    Registry& r = registry();
    if (slots_.empty()) {
        slots_.push_back(Slot{});
    }
    // Generations keep counting up so an id held from an earlier app never matches.
    for (Slot& slot : slots_) {
        slot.object = nullptr;
        ++slot.generation;
    }
    r.freeSlots.clear();
    for (uint32_t i = static_cast<uint32_t>(slots_.size()) - 1; i > 0; --i) {
        r.freeSlots.push_back(i);
    }
    r.live = 0;
}

int Object::LiveCount() {
    return registry().live;
}

}  // namespace engine
