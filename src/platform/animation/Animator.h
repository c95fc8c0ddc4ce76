#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Animation;

// Picks the clip an Animation plays from boolean parameters: the first state whose parameter holds
// its wanted value wins, else the default clip. Disabling the animator freezes the choice.
class Animator : public Component {
  public:
    struct State {
        std::string parameter;
        bool when = true;
        std::string clip;
    };

    Ref<Animation> animation;  // empty: the Animation on the same node
    std::string defaultClip = "Idle";
    float fadeSeconds = 0.25f;
    std::vector<State> states;

    // A parameter no state reads is logged the first time it is set.
    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    void AddState(std::string parameter, bool when, std::string clip);

    void OnFirstActive() override;
    void Update() override;

  private:
    const std::string& ChosenClip() const;
    // Cleared when: never; parameters keep their last value.
    std::vector<std::pair<std::string, bool>> parameters_;
    std::string playing_;
};

}  // namespace engine
