#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EnemyShoot;

// Holds a gunman's fire on his officer until play begins: the officers' health bars must not
// drain while the player is still reading the briefing.
class OpenFire : public engine::Component {
  public:
    engine::Ref<EnemyShoot> gunman;

    void Update() override;
};
