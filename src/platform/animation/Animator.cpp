/*
 * Turns boolean parameters into cross-fades on an Animation. Each Update takes the first matching
 * entry in states, so the order of AddState calls sets the priority, and a fade is requested only
 * when that choice differs from playing_ or the Animation has no layers. A clip that other code
 * starts on the Animation is therefore left alone until the choice changes.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace engine {

void Animator::SetBool(std::string_view parameter, bool value) {
    for (auto& [name, held] : parameters_) {
        if (name == parameter) {
            held = value;
            return;
        }
    }
    // Still kept, for GetBool; but no state reads it, so a misspelt name would change nothing.
    const bool read = std::any_of(states.begin(), states.end(),
                                  [&](const State& state) { return state.parameter == parameter; });
    if (!read) {
        Log::Warning("Animator on " + node().Path() + ": no state reads the parameter \"" +
                     std::string(parameter) + "\"");
    }
    parameters_.emplace_back(std::string(parameter), value);
}

// A parameter that was never set reads as false, so a state that wants false matches from the
// start.
bool Animator::GetBool(std::string_view parameter) const {
    for (const auto& [name, held] : parameters_) {
        if (name == parameter) {
            return held;
        }
    }
    return false;
}

void Animator::AddState(std::string parameter, bool when, std::string clip) {
    states.push_back(State{std::move(parameter), when, std::move(clip)});
}

void Animator::OnFirstActive() {
    if (!animation) {
        animation = Ref<Animation>(GetComponent<Animation>());
    }
}

const std::string& Animator::ChosenClip() const {
    for (const State& state : states) {
        if (GetBool(state.parameter) == state.when) {
            return state.clip;
        }
    }
    return defaultClip;
}

void Animator::Update() {
    Animation* target = animation.get();
    if (!target) {
        return;
    }
    const std::string& clip = ChosenClip();
    // A finished Once clip keeps its layer, so it still counts as playing here and is not faded in
    // again.
    if (clip != playing_ || !target->isPlaying()) {
        playing_ = clip;
        target->CrossFade(clip, fadeSeconds);
    }
}

}  // namespace engine
