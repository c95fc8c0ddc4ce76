#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/ui/Slider.h"

// A gunman firing at a protected police officer on a timer, draining the officer's health bar.
class EnemyShoot : public engine::Component {
  public:
    engine::Ref<engine::Node> MuzzlePoint;
    engine::Template ShootFX;
    engine::AudioClipPtr SoundShoot;
    engine::Ref<engine::AudioSource> Audio;
    bool isPolice = false;
    engine::Ref<engine::Slider> opponent;
    float damageToPolice = 0.2f;

    void OnFirstActive() override;
    void Shoot();

  private:
    static constexpr double kFirstShot = 1.5;
    static constexpr double kFlashLifetime = 2.0;
};
