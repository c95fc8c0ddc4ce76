/*
 * Drives a factory-made car along a straight path for one second, then checks its position, its
 * collider through line casts and the turn of a wheel.
 */
#include <gtest/gtest.h>

#include "content/vehicles/VehicleFactory.h"
#include "missions/TyreRotation.h"
#include "platform/pathmover/PathMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace {

class VehicleTest : public testing_support::EngineFixture {};

// A car driven by its path mover carries its collider along and spins its wheels.
TEST_F(VehicleTest, ADrivenCarMovesItsBodyAndSpinsItsWheels) {
    content::VehicleSpec sheet;
    sheet.name = "Car";
    sheet.wheelSpeed = 10.0f;
    sheet.withPathMover = true;
    content::Vehicle car = content::VehicleFactory::Make(MakeNode("Mission"), sheet);
    ASSERT_EQ(car.wheels.size(), 4u);
    auto* mover = car.root->GetComponent<engine::PathMover>();
    ASSERT_NE(mover, nullptr);
    mover->waypoints = {{{0, 0, 0}}, {{0, 0, -100}}};
    mover->StartMove();
    RunFor(1.0, 0.05);
    // After one second the car is 5 m into a 100 m path, so it is still moving.
    EXPECT_NEAR(car.root->Position().z, -5.0f, 0.01f);
    // Both lines cross the path sideways at 0.8 m height: the one at the car's new place must hit,
    // the one near the start must miss.
    EXPECT_TRUE(engine::PhysicsWorld::Get().Linecast({5, 0.8f, -5}, {-5, 0.8f, -5}));
    EXPECT_FALSE(engine::PhysicsWorld::Get().Linecast({5, 0.8f, 2}, {-5, 0.8f, 2}));
    EXPECT_GT(std::abs(car.wheels[0]->node().LocalEulerAngles().x), 1.0f);
}

}  // namespace
