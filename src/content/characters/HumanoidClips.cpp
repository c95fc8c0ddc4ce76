/*
 * Builds the humanoid's looping animation clips in code, as keyed Euler angles and hip offsets on
 * named body parts. Walk and Run share one sine-driven gait, while the others start from an empty
 * clip and key a few fixed times. In each clip the last keys match the first, so the loop closes
 * without a jump.
 */
#include "content/characters/HumanoidClips.h"

#include <cmath>
#include <numbers>

namespace content {
namespace {
using engine::AnimationClip;

// A gait: legs and arms swinging in opposition and a bob of the hips over one stride.
AnimationClip Gait(const char* name, float stride, float legSwing, float armSwing, float bob, float lean) {
    AnimationClip clip;
    clip.name = name;
    clip.length = stride;
    clip.wrap = AnimationClip::Wrap::Loop;
    constexpr int kKeys = 8;
    // The count includes i = kKeys, so a ninth key lands at t = stride with the phase back at the
    // first pose; without it the loop would not close.
    for (int i = 0; i <= kKeys; ++i) {
        const float t = stride * static_cast<float>(i) / kKeys;
        const float phase = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kKeys;
        const float s = std::sin(phase);
        clip.Key("LegL", t, {legSwing * s, 0, 0});
        clip.Key("LegR", t, {-legSwing * s, 0, 0});
        clip.Key("ArmL", t, {-armSwing * s, 0, -4});
        clip.Key("ArmR", t, {armSwing * s, 0, 4});
        // The absolute cosine lifts the hips twice per stride, as the legs pass, and drops them
        // when the legs are furthest apart. In Walk, i = 2 gives sin = 1: LegL at 25, LegR at -25,
        // no lift.
        clip.Key("Hips", t, {0, 4 * s, 0}, {0, bob * std::abs(std::cos(phase)), 0});
        clip.Key("Spine", t, {lean, -5 * s, 0});
    }
    return clip;
}

AnimationClip Pose(const char* name, float length, AnimationClip::Wrap wrap) {
    AnimationClip clip;
    clip.name = name;
    clip.length = length;
    clip.wrap = wrap;
    return clip;
}
}  // namespace

AnimationClip HumanoidClips::Idle() {
    AnimationClip clip = Pose("Idle", 3.0f, AnimationClip::Wrap::Loop);
    // Breathing and a slow weight shift.
    for (float t : {0.0f, 1.5f, 3.0f}) {
        // The exact comparison works because t is copied from the same literal; move the middle
        // key and both must change.
        const float in = t == 1.5f ? 1.0f : 0.0f;
        clip.Key("Spine", t, {-2 * in, 0, 0});
        clip.Key("Head", t, {2 * in, 3 * in, 0});
        clip.Key("ArmL", t, {3, 0, -6 - 2 * in});
        clip.Key("ArmR", t, {3, 0, 6 + 2 * in});
        clip.Key("Hips", t, {0, 0, 1.5f * in});
    }
    return clip;
}

AnimationClip HumanoidClips::Walk() {
    return Gait("Walk", 1.1f, 25.0f, 18.0f, 0.03f, 2.0f);
}

AnimationClip HumanoidClips::Run() {
    AnimationClip clip = Gait("Run", 0.62f, 42.0f, 38.0f, 0.07f, 10.0f);
    // Elbows bent on the run: the arms swing from a raised rest.
    for (auto& track : clip.tracks) {
        // The same 20 on each arm key shifts the swing from -38..38 to -18..58 and keeps the loop
        // closed.
        if (track.part == "ArmL" || track.part == "ArmR") {
            for (auto& key : track.keys) {
                key.euler.x += 20.0f;
            }
        }
    }
    return clip;
}

AnimationClip HumanoidClips::Shoot() {
    AnimationClip clip = Pose("Shoot", 0.5f, AnimationClip::Wrap::Loop);
    // Rifle shouldered: both arms forward, the left reaching across under the barrel; a small recoil.
    for (float t : {0.0f, 0.08f, 0.5f}) {
        // The kick peaks at 0.08 s, taking ArmR from 82 to 88, and is gone by 0.5 s; looping
        // repeats it every half second.
        const float kick = t == 0.08f ? 1.0f : 0.0f;
        clip.Key("ArmR", t, {82 + 6 * kick, 12, 0});
        clip.Key("ArmL", t, {86 + 6 * kick, -28, 0});
        clip.Key("Spine", t, {-3 * kick, 0, 0});
        clip.Key("Head", t, {6, 8, 0});
        clip.Key("LegL", t, {8, 0, -4});
        clip.Key("LegR", t, {-6, 0, 4});
    }
    return clip;
}

AnimationClip HumanoidClips::HandsUp() {
    AnimationClip clip = Pose("HandsUp", 2.0f, AnimationClip::Wrap::Loop);
    for (float t : {0.0f, 1.0f, 2.0f}) {
        const float shake = t == 1.0f ? 1.0f : 0.0f;
        clip.Key("ArmL", t, {168, 0, -18 - 3 * shake});
        clip.Key("ArmR", t, {168, 0, 18 + 3 * shake});
        clip.Key("Head", t, {12, 0, 0});
        clip.Key("Spine", t, {4 + 1 * shake, 0, 0});
    }
    return clip;
}

AnimationClip HumanoidClips::Finished() {
    AnimationClip clip = Pose("Finished", 0.8f, AnimationClip::Wrap::Loop);
    // Relief: arms thrown up in a V, a little hop.
    for (float t : {0.0f, 0.4f, 0.8f}) {
        const float up = t == 0.4f ? 1.0f : 0.0f;
        clip.Key("ArmL", t, {175, 0, -35 - 10 * up});
        clip.Key("ArmR", t, {175, 0, 35 + 10 * up});
        clip.Key("Head", t, {-15, 0, 0});
        clip.Key("Hips", t, {0, 0, 0}, {0, 0.06f * up, 0});
    }
    return clip;
}

std::vector<AnimationClip> HumanoidClips::All() {
    return {Idle(), Walk(), Run(), Shoot(), HandsUp(), Finished()};
}

}  // namespace content
