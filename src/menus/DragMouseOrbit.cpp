#include "menus/DragMouseOrbit.h"

#include <algorithm>

#include <glm/gtx/compatibility.hpp>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/PhysicsWorld.h"

// The orbit keeps its yaw as a designer reads it, positive turning right (clockwise seen from
// above); ours turns left for positive angles, so the sign flips on the way in and out.
void DragMouseOrbit::OnFirstActive() {
    const glm::vec3 angles = node().EulerAngles();
    rotationYAxis = -angles.y;
    // Our pitch turns the view up for positive angles; the orbit keeps "positive looks down".
    rotationXAxis = angles.x > 180.0f ? 360.0f - angles.x : -angles.x;
    engine::GameClock::speed = 1.0;
}

float DragMouseOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return std::clamp(angle, min, max);
}

void DragMouseOrbit::PostUpdate() {
    engine::Node* target = targetToLook.get();
    if (!target) {
        return;
    }
    const engine::TouchInput& input = engine::TouchInput::Get();
    velocityX += xSpeed * input.GetAxis("Mouse X") * distance * 0.02f;
    velocityY += ySpeed * input.GetAxis("Mouse Y") * 0.02f;
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    rotationXAxis = ClampAngle(rotationXAxis, yMinLimit, yMaxLimit);
    // A drag to the right turns the camera right about the rifle, so the rifle turns with the finger.
    const glm::quat rotation = engine::Node::EulerToQuat(glm::vec3(-rotationXAxis, -rotationYAxis, 0.0f));

    distance = std::clamp(distance - 5.0f * input.GetAxis("Mouse ScrollWheel"), distanceMin, distanceMax);
    engine::RaycastHit hit;
    if (engine::PhysicsWorld::Get().Linecast(target->Position(), node().Position(), hit)) {
        distance -= hit.distance;
    }
    // The camera sits behind the target along its own view line (forward is -Z), moved to its right
    // by the side shift.
    node().SetRotation(rotation);
    node().SetPosition(target->Position() + rotation * glm::vec3(distance * sideShift, 0.0f, distance));

    const float ease = std::clamp(static_cast<float>(engine::GameClock::frameTime) * smoothTime, 0.0f, 1.0f);
    velocityX = glm::lerp(velocityX, 0.0f, ease);
    velocityY = glm::lerp(velocityY, 0.0f, ease);
}
