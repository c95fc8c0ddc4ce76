#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Slider;
class Text;
}  // namespace engine

// A look-sensitivity panel (the pause screen has one): shows the stored sensitivity as a whole
// number and stores what the player picks.
class SenstivitySettings : public engine::Component {
  public:
    // The value shown. Cleared when: Init.
    float sen = 0.0f;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::AudioSource> source;  // may be empty
    // Where the shown value is written out; may be empty.
    engine::Ref<engine::Text> valueText;

    void OnEnable() override;

    void Init();
    void LoadSetting();
    // Bound to the slider's value change.
    void Test();

    // The whole number shown for a stored value (halves go to the even neighbour).
    static float Shown(float stored);
};
