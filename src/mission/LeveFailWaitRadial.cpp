/*
 * Drains a ring image a little each frame and calls the listeners of one event, shared by every
 * ring, when it empties. Enabling refills and restarts the ring; stopping hides it without raising
 * the event.
 */
#include "mission/LeveFailWaitRadial.h"

#include "platform/core/AppStatics.h"
#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"

WaitRadialEvent LeveFailWaitRadial::Radial;

namespace {
engine::AppStatics::OnAppStart resetRadial{[] { LeveFailWaitRadial::Radial.Clear(); }};
}

int WaitRadialEvent::Subscribe(WaitRadial listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void WaitRadialEvent::Raise() const {
    // Walks a copy, so a listener may subscribe or clear meanwhile; the change counts from the
    // next raise.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        listener();
    }
}

void LeveFailWaitRadial::OnEnable() {
    stop = false;
    if (radial) {
        radial->node().SetActive(true);
        radial->SetFillAmount(1.0f);
    }
}

void LeveFailWaitRadial::Update() {
    if (stop || !radial || radial->fillAmount() == 0.0f) {
        return;
    }
    // A 0.02 s frame takes off 0.004 of the ring.
    radial->SetFillAmount(radial->fillAmount() - static_cast<float>(engine::GameClock::frameTime) / 5.0f);
    if (radial->fillAmount() == 0.0f) {
        Radial.Raise();
    }
}

void LeveFailWaitRadial::Stop() {
    stop = true;
    if (radial) {
        radial->node().SetActive(false);
        radial->SetFillAmount(1.0f);
    }
}
