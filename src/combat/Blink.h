#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

// Makes a UI graphic flicker with a quickening rhythm each time it is enabled, then stay visible.
// Kept for the design: no scene places it.
class Blink : public engine::Component {
  public:
    engine::Ref<engine::Graphic> imageToToggle;
    float interval = 1.0f;
    bool defaultState = true;
    float BeforeStart = 0.0f;
    engine::AudioClipPtr clip;

    void OnEnable() override;

  private:
    engine::Routine Flicker();
    void SetVisible(bool visible);
};
