#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

// Plays clips on the named parts under its node (found by name anywhere below it), blending
// between clips during cross-fades. Poses are applied each frame after Update.
class Animation : public Component {
  public:
    void AddClip(AnimationClip clip);

    // Starts a clip at once, dropping whatever played.
    bool Play(std::string_view name);
    // Fades the clip in over `seconds` while the others fade out. A clip already playing goes on.
    bool CrossFade(std::string_view name, float seconds = 0.3f);
    // Plays the clip when the current one ends (at once when nothing plays, or the current loops).
    bool Queue(std::string_view name);
    void Stop();

    bool isPlaying() const { return !layers_.empty(); }
    bool IsPlaying(std::string_view name) const;
    // The clip with the largest weight, or "" when nothing plays.
    std::string_view current() const;
    float speed = 1.0f;

    void PostUpdate() override;
    // Applies the pose for `dt` more seconds of play (PostUpdate does this each frame).
    void Advance(float dt);

  private:
    struct Layer {
        int clip;
        float time = 0.0f;
        float weight = 0.0f;
        float target = 1.0f;
        float fadeSpeed = 0.0f;  // weight per second; 0 = no fade in progress
    };
    struct Part {
        std::string name;
        Ref<Node> node;
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restPosition{0.0f};
    };
    struct Blend {
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 offset{0.0f};
        float weight = 0.0f;
    };
    int FindClip(std::string_view name) const;
    int PartIndex(const std::string& name);
    // Which of parts_ each track of a clip moves, resolved on the clip's first use.
    const std::vector<int>& TrackParts(int clip);
    void ApplyPose();

    std::vector<AnimationClip> clips_;
    // Cleared when: Play or Stop; fades drop faded-out layers.
    std::vector<Layer> layers_;
    std::vector<int> queue_;
    std::vector<Part> parts_;
    std::vector<std::vector<int>> trackParts_;
    std::vector<Blend> blend_;  // scratch for ApplyPose, kept to avoid allocating each frame
};

}  // namespace engine
