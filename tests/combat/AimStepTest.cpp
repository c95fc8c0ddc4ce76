/*
 * Plays short aim, hold and lift scripts against the sniper that the fixture builds, and checks
 * where the view ends up or what the breath button does to the sway. Run loads a script into a new
 * runner and alternates its steps with scene frames until it finishes, fails or uses up its
 * frames. Scripts refer to objects by name or path, so the tests build the scene before calling
 * Run.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "AimingFixture.h"
#include "platform/automation/AimStep.h"
#include "platform/automation/HoldSteps.h"
#include "platform/automation/ScriptRunner.h"

using aiming_test::AimingFixture;

namespace {

class AimStepTest : public AimingFixture {
  protected:
    // Runs a script to its end, a frame at a time, the way the app does.
    engine::ScriptRunner::State Run(const std::string& script) {
        engine::ScriptRunner runner;
        engine::AddAimStep(runner);
        engine::AddHoldSteps(runner);
        const std::string loaded = runner.Load(script);
        EXPECT_EQ(loaded, "");
        // 600 frames of 1/60 s give a script ten seconds; one that is still going then comes back
        // as Running instead of hanging the test.
        for (int frame = 0; frame < 600; ++frame) {
            const auto state = runner.BeforeFrame();
            if (state != engine::ScriptRunner::State::Running) {
                // The runner is local to this call, so its message is copied out for the test to
                // read. Run does not clear the previous message first.
                failure = runner.failure();
                return state;
            }
            RunFrames(1);
            runner.AfterFrame(1.0 / 60.0);
        }
        return runner.state();
    }
    std::string failure;
};

TEST_F(AimStepTest, TurnsTheViewOntoTheObjectThroughTheLookInput) {
    PlayerPrefsManager::SetSensitivity(10.0f);  // the game's own look scaling sits in the path
    engine::Node& far = MakeNode("Far");
    far.SetPosition({-140, 12, 60});
    engine::Node& near = MakeNode("Near");
    near.SetPosition({30, -6, 25});
    Build(0, {12.0f, 70.0f, 0.0f});  // the post looks somewhere else entirely, tilted
    // The sniper first looks the post's way, standing upright.
    EXPECT_GT(glm::dot(controller().AimForward(), sniper().parent()->Forward()), 0.99999f);
    EXPECT_NEAR(sniper().Up().y, 1.0f, 1e-5f);
    // The second pass starts with the view on Far, so the two targets also test a turn from one
    // object to the other.
    for (const char* name : {"Far", "Near"}) {
        SCOPED_TRACE(name);
        engine::Node& target = *engine::FindNode(name);
        ASSERT_EQ(Run(std::string("aim ") + name + "\n"), engine::ScriptRunner::State::Finished) << failure;
        const glm::vec3 wanted = glm::normalize(target.Position() - eye().node().Position());
        // Both vectors have unit length, so their dot product is the cosine of the angle between
        // them: the aim may be off by less than 0.02 degrees.
        EXPECT_GT(glm::dot(controller().AimForward(), wanted), std::cos(glm::radians(0.02f)));
    }
    // Held over: the view points that far above the object.
    ASSERT_EQ(Run("aim Far 2.5\n"), engine::ScriptRunner::State::Finished) << failure;
    const glm::vec3 above = glm::normalize(far.Position() + glm::vec3(0, 2.5f, 0) - eye().node().Position());
    EXPECT_GT(glm::dot(controller().AimForward(), above), std::cos(glm::radians(0.02f)));
}

TEST_F(AimStepTest, HoldKeepsAFingerOnTheBreathButtonUntilLifted) {
    Build();
    ASSERT_EQ(Run("hold Canvas/Gameplay/Breath\n"), engine::ScriptRunner::State::Finished) << failure;
    // The runner that pressed the button is gone by now, so the press has to outlast its script,
    // and a different runner lifts it.
    RunFor(1.0);
    EXPECT_FALSE(controller().sway);
    ASSERT_EQ(Run("lift Canvas/Gameplay/Breath\n"), engine::ScriptRunner::State::Finished) << failure;
    EXPECT_TRUE(controller().sway);
    // Nothing is held after the first lift, and lifting again is an error, not a no-op.
    EXPECT_EQ(Run("lift Canvas/Gameplay/Breath\n"), engine::ScriptRunner::State::Failed);
}

TEST_F(AimStepTest, FailsOnAnObjectThatIsNotThere) {
    Build();
    EXPECT_EQ(Run("aim Nobody/Head\n"), engine::ScriptRunner::State::Failed);
    EXPECT_NE(failure.find("Nobody/Head"), std::string::npos);
}

}  // namespace
