#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The components of one type that are enabled on active nodes of a loaded scene, in the order they
// became so. What a frame asks for again and again (the camera that draws, the wind) is read from
// here instead of searched for through the scene tree. A type joins in its OnEnable and leaves in
// its OnDisable, which the engine delivers before any component is destroyed, and again in its
// destructor, so a member never outlives its object.
template <class T>
class Registry {
  public:
    static void Join(T& member) {
        if (std::find(members().begin(), members().end(), &member) == members().end()) {
            members().push_back(&member);
        }
    }
    static void Leave(T& member) { std::erase(members(), &member); }
    static const std::vector<T*>& Members() { return members(); }

  private:
    // Cleared when: each member leaves at its OnDisable (every engine retires its scenes before it
    // dies), so it is empty between apps.
    static std::vector<T*>& members() {
        static std::vector<T*> all;
        return all;
    }
};

}  // namespace engine
