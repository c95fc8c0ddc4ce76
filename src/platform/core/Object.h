#pragma once

#include <cstdint>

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

    // The live object behind an id, or nullptr once it is gone.
    static Object* Resolve(ObjectId id);
    // Forgets every slot. Called when an app starts, so ids never outlive it.
    static void ResetRegistry();
    static int LiveCount();

  private:
    ObjectId id_;
};

}  // namespace engine
