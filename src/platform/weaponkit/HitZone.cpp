/*
 * Turns a bullet's strike on one collider into damage for the character's receiver, then plays the
 * sound and effect at the hit point. Plain zones skip the damage, and a zone that finds no
 * receiver still plays its effects.
 */
#include "platform/weaponkit/HitZone.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"

namespace engine {

void HitZone::OnFirstActive() {
    if (!damageManager) {
        damageManager = Ref<DamageReceiver>(GetComponentInParent<DamageReceiver>());
    }
}

void HitZone::OnHit(const BulletHit& hit) {
    const float distance = glm::distance(hit.origin, hit.point);
    if (kind != Kind::Plain) {
        ApplyToReceiver(hit, distance);
    }
    PlayEffects(hit);
}

void HitZone::ApplyToReceiver(const BulletHit& hit, float distance) {
    if (!damageManager) {
        // A character put together while live may get its receiver after its zones.
        OnFirstActive();
    }
    DamageReceiver* receiver = damageManager.get();
    if (!receiver) {
        return;
    }
    // The cast drops the fraction: 25 at a multiplier of 0.5 gives 12.
    const int damage = static_cast<int>(static_cast<float>(hit.damage) * damageMultiplier);
    const glm::vec3 velosity = hit.direction * static_cast<float>(hit.hitForce);
    receiver->ApplyDamage(damage, velosity, &node(), distance, suffix);
    // Reported after the damage is applied, and by Body zones alone.
    if (kind == Kind::Body) {
        receiver->ShotDetector(suffix == 0);
    }
}

void HitZone::PlayEffects(const BulletHit& hit) {
    if (hitSound) {
        AudioSource::PlayClipAtPoint(hitSound, hit.point);
    }
    if (hitEffect) {
        // A look rotation needs an up vector that is not parallel to its direction, so floors and
        // ceilings use the x axis.
        const glm::vec3 up = std::abs(hit.normal.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // Looking along the reversed normal turns the effect's local +z out of the surface.
        const glm::quat facing = glm::quatLookAtRH(glm::normalize(-hit.normal), up);
        Destroy(Spawn(hitEffect, hit.point, facing), hitEffectSeconds);
    }
}

}  // namespace engine
