#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

// A handle to a node or component that reads as empty once its target is
// destroyed, so holders can test it with `if (!ref)` after a scene change.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        Object* object = Object::Resolve(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { id_ = ObjectId{}; }
    ObjectId id() const { return id_; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }

  private:
    ObjectId id_;
};

}  // namespace engine
