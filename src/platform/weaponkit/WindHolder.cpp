#include "platform/weaponkit/WindHolder.h"

#include "platform/core/Engine.h"

namespace engine {

glm::vec3 WindHolder::Current() {
    const WindHolder* holder = FindFirst<WindHolder>();
    return holder && holder->enabled() ? holder->wind : glm::vec3(0.0f);
}

}  // namespace engine
