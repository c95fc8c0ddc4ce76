/*
 * Takes one wind holder through creation, editing, disabling, deactivation of its node and
 * destruction, and checks after these steps that the global wind is either the holder's vector or
 * zero.
 */
#include "platform/weaponkit/WindHolder.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class WindHolderTest : public testing_support::EngineFixture {};

TEST_F(WindHolderTest, TheWindIsTheEnabledHoldersOnActiveNodes) {
    EXPECT_EQ(engine::WindHolder::Current(), glm::vec3(0.0f)) << "no holder: still air";
    engine::Node& place = MakeNode("Place");
    auto& holder = place.AddComponent<engine::WindHolder>(glm::vec3(3, 0, 1));
    EXPECT_EQ(engine::WindHolder::Current(), glm::vec3(3, 0, 1));
    holder.wind = {-2, 0, 0};
    EXPECT_EQ(engine::WindHolder::Current(), glm::vec3(-2, 0, 0)) << "read when asked";

    holder.SetEnabled(false);
    EXPECT_EQ(engine::WindHolder::Current(), glm::vec3(0.0f));
    holder.SetEnabled(true);
    place.SetActive(false);
    EXPECT_EQ(engine::WindHolder::Current(), glm::vec3(0.0f));
    // The edited wind must return, not the (3, 0, 1) from construction, so switching off loses
    // nothing.
    place.SetActive(true);
    EXPECT_EQ(engine::WindHolder::Current(), glm::vec3(-2, 0, 0));

    engine::Destroy(place);
    RunFrames(1);
    EXPECT_EQ(engine::WindHolder::Current(), glm::vec3(0.0f));
}

}  // namespace
