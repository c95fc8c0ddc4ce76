#pragma once

#include <vector>

#include "platform/animation/AnimationClip.h"

namespace content {

// The clips every humanoid plays, keyed on its named parts: "Idle", "Walk", "Run", "Shoot" (a
// gunman's aim), "HandsUp" (a hostage's surrender) and "Finished" (the relief of the rescued).
class HumanoidClips {
  public:
    static std::vector<engine::AnimationClip> All();
    static engine::AnimationClip Idle();
    static engine::AnimationClip Walk();
    static engine::AnimationClip Run();
    static engine::AnimationClip Shoot();
    static engine::AnimationClip HandsUp();
    static engine::AnimationClip Finished();
};

}  // namespace content
