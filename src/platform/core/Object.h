#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// An object's identity: a slot index plus the slot's generation when the
// object took it. A destroyed object's slot gets a new generation, so stale
// ids resolve to nothing instead of to whatever reuses the slot.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

// Base of everything a Ref<T> can point at (nodes and components).
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object behind an id, or nullptr once it is gone. Inline: every Ref asks this, many
    // times a frame.
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // Forgets every slot. Called when an app starts, so ids never outlive it.
    static void ResetRegistry();
    static int LiveCount();

  protected:
    // Gives the object a new id, as if it had been deleted and made again: what holds the old one
    // finds nothing from now on.
    void TakeNewId();

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Who holds each id's index, and the generation it is on. Constant-initialised (empty until
    // the first object), so it exists before any static object is made and outlives them all.
    // Cleared when: never shrunk; an app start (ResetRegistry) moves every generation on.
#if __cpp_lib_constexpr_vector
    static constinit inline std::vector<Slot> slots_;
#else
    // The web build's standard library has no constant-initialised vector; nothing there makes an
    // object before main.
    static inline std::vector<Slot> slots_;
#endif

    ObjectId id_;
};

}  // namespace engine
