/*
 * Polls the fire button on each update and, at the first press seen with a mover present,
 * schedules one delayed start.
 */
#include "missions/StartleOnFire.h"

#include "platform/input/TouchInput.h"
#include "platform/pathmover/PathMover.h"

void StartleOnFire::Update() {
    engine::PathMover* route = mover.get();
    if (startled_ || !route || !engine::TouchInput::Get().GetButton("Fire1")) {
        return;
    }
    startled_ = true;
    Schedule(
        [this] {
            // Looked up again, since the mover may have gone during the delay.
            if (engine::PathMover* bolting = mover.get()) {
                bolting->ChangeSpeed(speed);
                bolting->StartMove();
            }
        },
        reaction);
}
