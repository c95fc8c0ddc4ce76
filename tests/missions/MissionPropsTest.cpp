/*
 * Checks the moving and switchable parts of a mission scene: wheels that turn, a trigger zone that
 * parks a car and releases its driver, and scenery patches shown by index. The parking tests share
 * a fixture that builds the zone with four turning wheels and an inactive driver. They then move
 * cars by setting their positions and let frames run so that the overlap is noticed. The outcome
 * is read from wheel speeds, the driver's activity and a count of onDriverOut calls.
 */
#include <gtest/gtest.h>

#include "combat/DamageManager.h"
#include "missions/EnvPatchLoader.h"
#include "missions/ParkingZone.h"
#include "missions/TyreRotation.h"
#include "platform/core/Log.h"
#include "platform/pathmover/PathMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineFixture.h"

namespace {

class MissionPropsTest : public testing_support::EngineFixture {};

TEST_F(MissionPropsTest, WheelsTurnByTheirSpeedEachFrameAndBackwardsWhenNegative) {
    struct Case {
        float speed;
        int frames;
        double frameSeconds;
        float expected;  // degrees about x
    };
    // Speed is in degrees per frame and not per second: 5 for 6 frames gives 30 degrees at both 60
    // and 20 frames a second, and -4 for 5 frames gives -20.
    for (const Case& k : {Case{5, 6, 1.0 / 60, 30}, Case{5, 6, 1.0 / 20, 30}, Case{-4, 5, 1.0 / 60, -20},
                          Case{0, 9, 1.0 / 60, 0}}) {
        engine::Node& wheel = MakeNode("Wheel");
        wheel.AddComponent<TyreRotation>(k.speed);
        RunFrames(k.frames, k.frameSeconds);
        const glm::quat expected = glm::angleAxis(glm::radians(k.expected), glm::vec3(1, 0, 0));
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(wheel.LocalRotation(), expected)), 1.0f, 1e-5f) << k.speed;
        engine::Destroy(wheel);
        RunFrames(1);
    }
}

class ParkingZoneTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Node& mission = MakeNode("LevelSix");
        mission.AddComponent<engine::BoxCollider>(glm::vec3(6, 3, 6)).SetTrigger(true);
        zone = &mission.AddComponent<ParkingZone>();
        for (int i = 0; i < 4; ++i) {
            zone->tyres.emplace_back(
                &MakeNode("Wheel" + std::to_string(i)).AddComponent<TyreRotation>(12.0f));
        }
        // The driver starts inactive, so his becoming active is the sign that the zone let him
        // out.
        engine::Node& driver = MakeNode("Driver", false);
        zone->enemy = engine::Ref<DamageManager>(driver.AddComponent<DamageManager>());
        zone->onDriverOut = [this] { ++driverOuts; };
    }
    // The collider and kinematic body let the zone notice a car that is placed by SetPosition.
    // Passing false for withMover gives an object of the same shape that cannot count as a car.
    engine::Node& Car(const std::string& name, glm::vec3 at, bool withMover = true) {
        engine::Node& car = MakeNode(name);
        car.SetPosition(at);
        car.AddComponent<engine::BoxCollider>(glm::vec3(2, 1.5f, 4));
        car.AddComponent<engine::RigidBody>(engine::RigidBody::Type::Kinematic);
        if (withMover) {
            car.AddComponent<engine::PathMover>();
        }
        return car;
    }
    ParkingZone* zone = nullptr;
    int driverOuts = 0;
};

TEST_F(ParkingZoneTest, ACarArrivingStopsTheWheelsAndLetsTheDriverOutASecondLater) {
    engine::Node& car = Car("Car", {0, 0, 30});
    RunFor(0.5);
    EXPECT_EQ(zone->tyres[0]->speed, 12.0f);
    car.SetPosition({0, 0, 1});
    RunFrames(2);
    for (const auto& tyre : zone->tyres) {
        EXPECT_EQ(tyre->speed, 0.0f);
    }
    EXPECT_FALSE(zone->enemy->node().activeSelf());
    // The two frames above plus 0.9 s stay under the one-second wait, and the next 0.2 s passes
    // it.
    RunFor(0.9);
    EXPECT_FALSE(zone->enemy->node().activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(zone->enemy->node().activeSelf());
    EXPECT_EQ(driverOuts, 1);
}

// The driver walks a route of his own through the zone; he must not let himself out again.
TEST_F(ParkingZoneTest, OnlyTheNamedCarParksAndOnlyOnce) {
    engine::Node& car = Car("Car", {1, 0, 30});
    // Naming the car narrows the zone to this mover. The test above leaves it unset, and there a
    // car with a mover parks without being named.
    zone->car = engine::Ref<engine::PathMover>(car.GetComponent<engine::PathMover>());
    // The crate and the van stand inside the zone from the start, so two seconds without a release
    // shows that both are ignored.
    Car("Crate", {0, 0, 0}, false);
    Car("Van", {-1, 0, 0});  // a mover, but not the car
    RunFor(2.0);
    EXPECT_EQ(driverOuts, 0);
    EXPECT_EQ(zone->tyres[0]->speed, 12.0f);

    car.SetPosition({1, 0, 0});
    RunFor(1.2);
    EXPECT_EQ(driverOuts, 1);
    ASSERT_TRUE(zone->enemy->node().activeSelf());

    car.SetPosition({1, 0, 30});  // the car leaves and comes back
    RunFor(0.2);
    car.SetPosition({1, 0, 0});
    // Switched off by hand so that a second release would be visible as the driver becoming active
    // again.
    zone->enemy->node().SetActive(false);  // the driver fell and his body took his place
    RunFor(2.0);
    EXPECT_EQ(driverOuts, 1);
    EXPECT_FALSE(zone->enemy->node().activeSelf());
}

TEST_F(MissionPropsTest, PatchesAreShownOneByOneAndHiddenTogether) {
    auto& loader = MakeNode("Environment").AddComponent<EnvPatchLoader>();
    for (int i = 0; i < 3; ++i) {
        loader.patches.emplace_back(&MakeNode("Patch" + std::to_string(i)));
    }
    loader.HideAllPatches();
    loader.LoadPatch(1);
    // Showing patch 2 leaves patch 1 visible, because LoadPatch only adds to what is shown.
    loader.LoadPatch(2);
    EXPECT_FALSE(loader.patches[0]->activeSelf());
    EXPECT_TRUE(loader.patches[1]->activeSelf());
    EXPECT_TRUE(loader.patches[2]->activeSelf());

    // A bad index is a scene mistake: reported, and nothing changes.
    engine::Log::Clear();
    loader.LoadPatch(3);
    loader.LoadPatch(-1);
    // With three patches the valid indexes are 0 to 2; 3 and -1 lie just outside, and each logs
    // one line.
    EXPECT_EQ(engine::Log::Lines().size(), 2u);
    EXPECT_FALSE(loader.patches[0]->activeSelf());
}

}  // namespace
