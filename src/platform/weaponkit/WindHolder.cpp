/*
 * Holders join a shared registry while enabled, and Current reads the wind of its front member, or
 * zero when the registry is empty.
 */
#include "platform/weaponkit/WindHolder.h"

#include "platform/core/Registry.h"

namespace engine {

// Leaving here as well keeps the registry from holding a destroyed object.
WindHolder::~WindHolder() {
    Registry<WindHolder>::Leave(*this);
}

void WindHolder::OnEnable() {
    Registry<WindHolder>::Join(*this);
}

void WindHolder::OnDisable() {
    Registry<WindHolder>::Leave(*this);
}

glm::vec3 WindHolder::Current() {
    const auto& holders = Registry<WindHolder>::Members();
    return holders.empty() ? glm::vec3(0.0f) : holders.front()->wind;
}

}  // namespace engine
