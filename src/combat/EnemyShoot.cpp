#include "combat/EnemyShoot.h"

#include "platform/core/Node.h"
#include "platform/core/Random.h"

void EnemyShoot::OnFirstActive() {
    if (!isPolice) {
        return;
    }
    const double interval = engine::Random::Range(1.0f, 2.0f);
    ScheduleRepeating(
        [this] {
            // A dead gunman is hidden for a second before he is removed: he must not fire meanwhile.
            if (node().IsActiveInHierarchy()) {
                Shoot();
            }
        },
        kFirstShot, interval);
}

void EnemyShoot::Shoot() {
    if (ShootFX) {
        const glm::vec3 muzzle = MuzzlePoint ? MuzzlePoint->Position() : node().Position();
        engine::Destroy(engine::Spawn(ShootFX, muzzle), kFlashLifetime);
        if (engine::Slider* bar = opponent.get()) {
            bar->SetValue(bar->value() - damageToPolice);
        }
    }
    if (Audio && SoundShoot) {
        Audio->PlayOneShot(SoundShoot);
    }
}
