#include "platform/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Cleared when: an app starts (ResetRegistry).
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is the null id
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
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    if (id_.index < r.slots.size() && r.slots[id_.index].object == this) {
        Slot& slot = r.slots[id_.index];
        slot.object = nullptr;
        ++slot.generation;
        r.freeSlots.push_back(id_.index);
        --r.live;
    }
}

Object* Object::Resolve(ObjectId id) {
    const Registry& r = registry();
    if (id.index == 0 || id.index >= r.slots.size()) {
        return nullptr;
    }
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

void Object::ResetRegistry() {
    Registry& r = registry();
    // Generations keep counting up so an id held from an earlier app never matches.
    for (Slot& slot : r.slots) {
        slot.object = nullptr;
        ++slot.generation;
    }
    r.freeSlots.clear();
    for (uint32_t i = static_cast<uint32_t>(r.slots.size()) - 1; i > 0; --i) {
        r.freeSlots.push_back(i);
    }
    r.live = 0;
}

int Object::LiveCount() {
    return registry().live;
}

}  // namespace engine
