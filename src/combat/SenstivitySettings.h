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
    // The stored value when the slider could show it; anything else (a hand-edited profile: NaN,
    // infinity, -1e30) would freeze or fling the view, and reads as the first-run 5.
    static float Usable(float stored);
    static constexpr float kMinimum = 1.0f;
    static constexpr float kMaximum = 10.0f;
};
