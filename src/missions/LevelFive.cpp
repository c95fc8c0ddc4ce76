/*
 * Settles on a win or a loss from the deaths seen in Update, while a body zone entering the
 * trigger starts Escape, which can also end the attempt.
 */
#include "missions/LevelFive.h"

#include "combat/DamageManager.h"
#include "platform/physics/Collider.h"
#include "platform/weaponkit/HitZone.h"

LevelFive::LevelFive() {
    Expose("enemy", &enemy);
    Expose("civialianOne", &civialianOne);
    Expose("civialianTwo", &civialianTwo);
    Expose("civilianThree", &civilianThree);
}

void LevelFive::Update() {
    if (check) {
        return;
    }
    // The kill is tested first, so enemy and a traveller dying in one frame count as a win.
    if (Dead(enemy)) {
        check = true;
        RequestCompleted(2.0f);
    } else if (Dead(civialianOne) || Dead(civialianTwo) || Dead(civilianThree)) {
        check = true;
        RequestFailed(1.5f, Cause::CivilianHit);
    }
}

void LevelFive::OnTriggerEnter(engine::Collider& other) {
    const auto* zone = other.node().GetComponent<engine::HitZone>();
    if (zone && zone->kind == engine::HitZone::Kind::Body) {
        StartRoutine(Escape());
    }
}

engine::Routine LevelFive::Escape() {
    co_await engine::Wait{1.5};
    // Tested after the wait, so a kill within the 1.5 s cancels the escape.
    if (escapeCheck || Dead(enemy)) {
        co_return;
    }
    escapeCheck = true;
    if (DamageManager* target = enemy.get()) {
        target->node().SetActive(false);
    }
    RequestFailedNow(Cause::TargetEscaped);
}
