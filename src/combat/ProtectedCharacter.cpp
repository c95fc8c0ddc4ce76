/*
 * Finds the protected character behind a struck zone through the damage receiver that the zone
 * points to.
 */
#include "combat/ProtectedCharacter.h"

#include "platform/weaponkit/DamageReceiver.h"
#include "platform/weaponkit/HitZone.h"

const ProtectedCharacter* ProtectedCharacter::Of(const engine::HitZone& zone) {
    const engine::DamageReceiver* receiver = zone.damageManager.get();
    return receiver ? receiver->GetComponent<ProtectedCharacter>() : nullptr;
}
