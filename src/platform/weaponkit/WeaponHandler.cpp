#include "platform/weaponkit/WeaponHandler.h"

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/Rifle.h"

namespace engine {

// The range check covers both the -1 of an empty list and an index left over after the public list
// was shortened.
Rifle* WeaponHandler::current() const {
    if (current_ < 0 || current_ >= static_cast<int>(rifles.size())) {
        return nullptr;
    }
    return rifles[current_].get();
}

void WeaponHandler::OnFirstActive() {
    if (!controller) {
        controller = Ref<FirstPersonController>(GetComponent<FirstPersonController>());
    }
}

void WeaponHandler::OnStart() {
    SelectRifle(selectedRifle ? selectedRifle() : 0);
}

// Ownership is not checked here, only the range. With an empty list the listener is not called.
void WeaponHandler::SelectRifle(int index) {
    const int count = static_cast<int>(rifles.size());
    if (count == 0) {
        current_ = -1;
        return;
    }
    // A stored index the list does not have (a profile from a newer shop) plays the first rifle.
    current_ = index >= 0 && index < count ? index : 0;
    for (int i = 0; i < count; ++i) {
        if (Rifle* rifle = rifles[i].get()) {
            // A rifle being put away leaves its scope first, so it is not still scoped when it is
            // next shown.
            if (i != current_ && rifle->scoped()) {
                rifle->SetScope(false);
            }
            rifle->node().SetActive(i == current_);
        }
    }
    // Runs last, so a listener that asks for current() already gets the new rifle. It also runs
    // when the same rifle is selected again.
    if (onRifleSelected) {
        onRifleSelected(current_);
    }
}

bool WeaponHandler::Owns(int index) const {
    return !ownsRifle || ownsRifle(index);
}

int WeaponHandler::OwnedRifleCount() const {
    int owned = 0;
    for (int i = 0; i < static_cast<int>(rifles.size()); ++i) {
        owned += Owns(i) ? 1 : 0;
    }
    return owned;
}

bool WeaponHandler::Shoot() {
    if (mayFire && !mayFire()) {
        return false;
    }
    Rifle* rifle = current();
    return rifle && rifle->Shoot(*this);
}

void WeaponHandler::Scope(bool on) {
    if (Rifle* rifle = current()) {
        rifle->SetScope(on);
    }
}

void WeaponHandler::ZoomStep(int step) {
    if (Rifle* rifle = current()) {
        rifle->ZoomStep(step);
    }
}

void WeaponHandler::AimOffset(glm::vec2 delta) {
    if (Rifle* rifle = current()) {
        rifle->AddAimOffset(delta);
    }
}

void WeaponHandler::Reload() {
    if (Rifle* rifle = current()) {
        rifle->Reload();
    }
}

void WeaponHandler::NextRifle() {
    if (!IsActiveAndEnabled() || rifles.empty() || current_ < 0) {
        return;
    }
    const int count = static_cast<int>(rifles.size());
    // Stopping before count keeps the current rifle from being offered again. With 4 rifles and
    // index 2 current, the order tried is 3, 0, 1.
    for (int step = 1; step < count; ++step) {
        const int next = (current_ + step) % count;
        if (Owns(next)) {
            SelectRifle(next);
            return;
        }
    }
}

float WeaponHandler::ZoomFactor() const {
    const Camera* camera = view.get();
    // Without a camera or a positive normal angle there is no ratio to form, so look input stays
    // unscaled. Otherwise 15 degrees over a normal 60 gives 0.25.
    if (!camera || normalFieldOfView <= 0.0f) {
        return 1.0f;
    }
    return camera->fieldOfView / normalFieldOfView;
}

void WeaponHandler::Update() {
    if (FirstPersonController* c = controller.get()) {
        if (const Rifle* rifle = current()) {
            c->swayAmount = rifle->sheet.swayAmount;
        }
    }
}

void WeaponHandler::PostUpdate() {
    FollowScope();
}

// The view is exactly what the scope and its slider say, in the frame they say it: a view easing
// toward them lagged for seconds at a low frame rate and looked like a scope with a mind of its own.
// After every Update, so this frame's slider and scope changes are all in.
void WeaponHandler::FollowScope() {
    Camera* camera = view.get();
    if (!camera) {
        return;
    }
    const Rifle* rifle = current();
    camera->fieldOfView = rifle && rifle->scoped() ? rifle->ScopeFieldOfView() : normalFieldOfView;
}

}  // namespace engine
