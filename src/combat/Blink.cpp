/*
 * Runs one flicker routine per enable: a random pause, an optional sound, then a sine that
 * switches the graphic on and off. Without a graphic the routine still runs and the sound still
 * plays.
 */
#include "combat/Blink.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"

void Blink::OnEnable() {
    BeforeStart = engine::Random::Range(0.0f, 0.5f);
    interval = engine::Random::Range(0.5f, 1.2f);
    imageToToggle = engine::Ref<engine::Graphic>(GetComponent<engine::Graphic>());
    SetVisible(defaultState);
    // A disabled component keeps its routines; a second enable must not start a rival flicker.
    StopRoutines();
    StartRoutine(Flicker());
}

void Blink::SetVisible(bool visible) {
    if (engine::Graphic* graphic = imageToToggle.get()) {
        graphic->SetEnabled(visible);
    }
}

engine::Routine Blink::Flicker() {
    co_await engine::Wait{BeforeStart};
    if (clip) {
        engine::AudioSource::PlayClipAtPoint(clip, glm::vec3(0.0f));
    }
    SetVisible(!(imageToToggle && imageToToggle->enabled()));
    float t = 0.0f;
    while (t < interval) {
        // Eases the rate from 15 at t = 0 to 35 at t = 1. The cap matters because interval can
        // reach 1.2, where the cosine is negative.
        const float e = std::min(1.0f, 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f));
        const float speed = 15.0f + 20.0f * e;
        SetVisible(std::sin(speed * static_cast<float>(engine::GameClock::now)) > 0.0f);
        // Half speed: an interval of 1 lasts two seconds.
        t += static_cast<float>(engine::GameClock::frameTime) * 0.5f;
        co_await engine::NextFrame{};
    }
    // The last sine value may have hidden the graphic.
    SetVisible(true);
}
