/*
 * Plays clips on a small character node, runs engine frames and checks the angle left on its arm,
 * then samples clips directly with no scene at all. SetUp builds Character, Spine and ArmL and
 * adds three clips that each hold a constant angle, so the arm's angle tells which clip, or which
 * mix of two, is in effect. Every angle check comes after some frames have run, because the result
 * is read back from the posed node. Two tests also put an Animator on the same node, which picks
 * clips from named parameters.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

using engine::Animation;
using engine::AnimationClip;

namespace {

// A clip that holds the arm at one angle about x.
AnimationClip Hold(const std::string& name, float degrees,
                   AnimationClip::Wrap wrap = AnimationClip::Wrap::Loop) {
    // Both keys carry the same angle, so the time within the clip does not matter and a mixed
    // angle shows the weights directly: half of Idle's 0 and half of Run's 60 reads 30.
    AnimationClip clip;
    clip.name = name;
    clip.length = 1.0f;
    clip.wrap = wrap;
    clip.Key("ArmL", 0.0f, {degrees, 0, 0}).Key("ArmL", 1.0f, {degrees, 0, 0});
    return clip;
}

class AnimationTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Node& root = MakeNode("Character");
        // The tracks name just "ArmL", while the node sits below Spine, so a clip has to find a
        // part that is not a direct child of the animated node.
        arm = &root.CreateChild("Spine").CreateChild("ArmL");
        // The rest position is not zero, so a clip that replaced the position instead of keeping
        // it would show in the first test.
        arm->SetLocalPosition({0.3f, 0, 0});
        animation = &root.AddComponent<Animation>();
        animation->AddClip(Hold("Idle", 0));
        animation->AddClip(Hold("Run", 60));
        // Shoot is the one clip that does not loop; the queue test needs it to end after its one
        // second.
        animation->AddClip(Hold("Shoot", -90, AnimationClip::Wrap::Once));
    }
    float ArmAngle() const {
        const float x = arm->LocalEulerAngles().x;
        // Angles above 180 are folded to negative ones, so 270 reads as -90, the angle Shoot is
        // keyed with, while 60 passes unchanged.
        return x > 180.0f ? x - 360.0f : x;
    }
    engine::Node* arm = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, PlayPosesTheNamedPartOverItsRestPose) {
    // An unknown name is answered with false, and the Play that follows still works.
    EXPECT_FALSE(animation->Play("Missing"));
    ASSERT_TRUE(animation->Play("Run"));
    RunFrames(1);
    EXPECT_NEAR(ArmAngle(), 60.0f, 0.1f);
    EXPECT_EQ(arm->LocalPosition(), glm::vec3(0.3f, 0, 0));
    EXPECT_EQ(animation->current(), "Run");
}

TEST_F(AnimationTest, CrossFadeBlendsOverItsTimeAndLeavesOnlyTheNewClip) {
    animation->Play("Idle");
    animation->CrossFade("Run", 0.5f);
    // With a fade of 0.5 s, 0.25 s is half way: 0.5 * 60 = 30. One step of 0.05 s moves the blend
    // by 6 degrees, so the tolerance of 3.5 accepts about half a step either way.
    RunFor(0.25, 0.05);
    EXPECT_NEAR(ArmAngle(), 30.0f, 3.5f);
    // Now 0.75 s have passed, beyond the fade, so Idle must have stopped playing and not merely
    // have lost its weight.
    RunFor(0.5, 0.05);
    EXPECT_NEAR(ArmAngle(), 60.0f, 0.1f);
    EXPECT_TRUE(animation->IsPlaying("Run"));
    EXPECT_FALSE(animation->IsPlaying("Idle"));
    // Fading to what already plays keeps it going.
    animation->CrossFade("Run", 0.3f);
    RunFrames(1);
    EXPECT_NEAR(ArmAngle(), 60.0f, 0.1f);
}

TEST_F(AnimationTest, QueuedClipPlaysAtOnceWhenIdleAndAfterAOneShotEnds) {
    ASSERT_TRUE(animation->Queue("Idle"));
    // Checked before any frame runs: with nothing playing, Queue starts the clip itself.
    EXPECT_TRUE(animation->IsPlaying("Idle"));
    animation->Play("Shoot");
    animation->Queue("Run");
    // Half way through Shoot the queued Run must not show yet. The next 0.6 s bring the total to
    // 1.1 s, clearly past the end of the one-second clip instead of exactly on it.
    RunFor(0.5, 0.05);
    EXPECT_NEAR(ArmAngle(), -90.0f, 0.1f);
    RunFor(0.6, 0.05);
    EXPECT_TRUE(animation->IsPlaying("Run"));
}

TEST_F(AnimationTest, AnimatorPicksTheClipFromItsParametersUnlessDisabled) {
    auto& animator = animation->node().AddComponent<engine::Animator>();
    // The order of these two calls is the priority: once both parameters are true, Shoot is chosen
    // because its state was added first.
    animator.AddState("finished", true, "Shoot");
    animator.AddState("running", true, "Run");
    RunFor(0.5, 0.05);
    EXPECT_EQ(animation->current(), "Idle");
    animator.SetBool("running", true);
    RunFor(0.5, 0.05);
    EXPECT_EQ(animation->current(), "Run");
    animator.SetBool("finished", true);  // the first matching state wins
    RunFor(0.5, 0.05);
    EXPECT_EQ(animation->current(), "Shoot");
    // The animator is disabled before the parameter changes. With "finished" false and "running"
    // still true, an enabled one would move on to Run.
    animator.SetEnabled(false);
    animator.SetBool("finished", false);
    RunFor(0.5, 0.05);
    EXPECT_TRUE(animation->IsPlaying("Shoot"));
}

TEST_F(AnimationTest, AParameterNoStateReadsIsLoggedOnce) {
    auto& animator = animation->node().AddComponent<engine::Animator>();
    animator.AddState("finished", true, "Shoot");
    animator.SetBool("finished", true);
    // Parameter names are case-sensitive: the state reads "finished", so "Finished" is a different
    // name that nothing reads. It is set twice to show that the warning is not repeated.
    animator.SetBool("Finished", true);
    animator.SetBool("Finished", false);
    const std::string warning = "no state reads the parameter \"Finished\"";
    const auto said = std::count_if(
        engine::Log::Lines().begin(), engine::Log::Lines().end(),
        [&](const engine::Log::Line& line) { return line.text.find(warning) != std::string::npos; });
    EXPECT_EQ(said, 1);
    EXPECT_FALSE(engine::Log::Contains("\"finished\""));
    EXPECT_FALSE(animator.GetBool("Finished")) << "the value is still kept";
}

}  // namespace

namespace {

// How far apart two rotations are, whatever the signs of their quaternions.
float TurnBetween(glm::quat a, glm::quat b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, and q and
    // -q are the same turn, hence the absolute value. Equal rotations give 0 and a quarter turn
    // apart gives about 0.29.
    return 1.0f - std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
}

}  // namespace

// The rotation sample turns the linearly blended Euler angles into a rotation, as the Euler sample
// followed by Node::EulerToQuat does, whichever axes change between the keys, prepared or not.
TEST(AnimationClipSample, RotationMatchesTheEulerSampleTurnedIntoARotation) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
    };
    // The last row changes no axis and the first changes x alone, so any shortcut for constant
    // axes must still agree with the full conversion; the third carries x from 170 to 190, across
    // 180.
    const Case cases[] = {
        {"one axis swings", {-25, 0, -4}, {25, 0, -4}},
        {"two axes change", {0, 0, 0}, {2, 3, 0}},
        {"all three change, past a half turn", {170, -30, 10}, {190, 45, -20}},
        {"held", {82, 12, 0}, {82, 12, 0}},
    };
    for (const Case& c : cases) {
        AnimationClip clip;
        clip.Key("Arm", 0.0f, c.from, {0, 0, 0}).Key("Arm", 1.0f, c.to, {0, 0.1f, 0});
        // The unprepared pass has to come first, since both passes use the same clip and nothing
        // undoes Prepare.
        for (bool prepared : {false, true}) {
            if (prepared) {
                clip.Prepare();
            }
            // The keys lie at 0 and 1, so -0.5 and 2.0 check that both overloads also agree
            // outside the keyed range.
            for (float time : {-0.5f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
                glm::vec3 euler, eulerOffset, offset;
                glm::quat rotation;
                AnimationClip::Sample(clip.tracks[0], time, euler, eulerOffset);
                AnimationClip::Sample(clip.tracks[0], time, rotation, offset);
                EXPECT_LT(TurnBetween(rotation, engine::Node::EulerToQuat(euler)), 1e-6f)
                    << c.what << " at " << time << (prepared ? " prepared" : "");
                EXPECT_NEAR(glm::distance(offset, eulerOffset), 0.0f, 1e-6f) << c.what << " at " << time;
            }
        }
    }
}

// A pose the part already holds is not written again, so its colliders and renderers are not told
// of a move; a pose that changes is.
TEST_F(AnimationTest, AHeldPoseLeavesThePartUntouchedAndAChangingOneMovesIt) {
    animation->Play("Run");
    RunFrames(1);
    // The version is read after the first frame, because that frame really does move the arm, from
    // its rest pose to 60 degrees.
    const uint64_t posed = arm->transformVersion();
    RunFrames(3);
    EXPECT_EQ(arm->transformVersion(), posed);
    EXPECT_NEAR(ArmAngle(), 60.0f, 0.1f);

    AnimationClip swing;
    swing.name = "Swing";
    swing.Key("ArmL", 0.0f, {0, 0, 0}).Key("ArmL", 1.0f, {40, 0, 0});
    animation->AddClip(swing);
    animation->Play("Swing");
    RunFrames(1);
    // Read after Swing's first frame, so the jump away from Run's 60 degrees is not mistaken for
    // the swing's own movement.
    const uint64_t swinging = arm->transformVersion();
    RunFrames(1);
    EXPECT_GT(arm->transformVersion(), swinging);
}
