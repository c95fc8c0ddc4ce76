#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

// Typewriter text: types a text into a UI text one character (UTF-8 code
// point) at a time, then switches itself off a second after the text is whole.
class TextTyper : public engine::Component {
  public:
    // ---- scene configuration ----
    engine::Ref<engine::Text> textt;
    float letterPause = 0.2f;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClipPtr typingSound;

    // The full text to type; none until the first StartTexting (cleared when its object is destroyed).
    std::optional<std::string> myText;

    void Update() override;

    // Types `s` after half a second of game time, replacing whatever was being typed.
    void StartTexting(const std::string& s);
    void StartTexting(const std::string& s, float startDelay);
    // Halts the typing where it is; a start already scheduled still happens.
    void Stop();
    // Begins the typing routine (the scheduled start).
    void Method();

  private:
    engine::Routine TypeText();
    engine::Routine SwitchOff();
    void StopTypingAndSwitchOff();
    void PlayTypingSound();
};
