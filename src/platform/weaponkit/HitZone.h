#pragma once

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/weaponkit/DamageReceiver.h"

namespace engine {

// A bullet's strike on a collider, as the kit's ballistics report it.
struct BulletHit {
    glm::vec3 origin{0.0f};  // where the bullet started
    glm::vec3 point{0.0f};   // where it struck
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // the bullet's forward direction (unit)
    int damage = 0;
    int hitForce = 0;
};

// Sits on one collider of a character (or of scenery) and turns a bullet's strike into damage on
// the character's receiver. Body zones also report whether the hit was a head shot (suffix 0).
class HitZone : public Component {
  public:
    enum class Kind { Body, Head, Box, Plain };

    explicit HitZone(Kind kind = Kind::Body, float damageMultiplier = 1.0f, int suffix = 0)
        : kind(kind), damageMultiplier(damageMultiplier), suffix(suffix) {}

    Kind kind;
    float damageMultiplier;
    // Empty in the scene: the nearest receiver on this node or a parent, found when first active.
    Ref<DamageReceiver> damageManager;
    int suffix;
    // Spawned at the hit point facing out of the surface, removed after `hitEffectSeconds`.
    Template hitEffect;
    double hitEffectSeconds = 2.0;
    // Played at the hit point; empty: silent.
    AudioClipPtr hitSound;

    void OnFirstActive() override;
    // A bullet struck this zone's collider.
    void OnHit(const BulletHit& hit);

  private:
    void ApplyToReceiver(const BulletHit& hit, float distance);
    void PlayEffects(const BulletHit& hit);
};

}  // namespace engine
