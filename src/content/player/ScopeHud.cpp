#include "content/player/ScopeHud.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/weaponkit/Rifle.h"
#include "platform/weaponkit/WeaponHandler.h"

namespace content {

float ScopeHud::HoldOver(float range, float muzzleVelocity, float zeroRange, float gravity, float fovDegrees,
                         float halfHeight) {
    if (muzzleVelocity <= 0.0f || range <= 0.0f || fovDegrees <= 0.0f) {
        return 0.0f;
    }
    const float g = std::abs(gravity);
    const float t = range / muzzleVelocity;
    float drop = 0.5f * g * t * t;
    if (zeroRange > 0.0f) {
        const float tz = zeroRange / muzzleVelocity;
        drop -= range * (0.5f * g * tz * tz / zeroRange);
    }
    return std::tan(drop / range) / std::tan(glm::radians(fovDegrees) * 0.5f) * halfHeight;
}

void ScopeHud::Update() {
    if (!weapons) {
        weapons = engine::Ref<engine::WeaponHandler>(engine::FindFirst<engine::WeaponHandler>());
    }
    const engine::WeaponHandler* handler = weapons.get();
    if (!handler || !handler->current()) {
        return;
    }
    ShowAmmo(*handler);
    PlaceMarks(*handler);
}

void ScopeHud::ShowAmmo(const engine::WeaponHandler& handler) {
    const engine::Rifle& rifle = *handler.current();
    const bool reloading = rifle.state() == engine::Rifle::State::Reloading;
    if (engine::Text* text = ammoText.get();
        text && (rifle.ammo() != shownAmmo_ || reloading != shownReloading_)) {
        text->SetText(reloading
                          ? "RELOADING"
                          : std::to_string(rifle.ammo()) + " / " + std::to_string(rifle.spec.magazineSize));
        shownAmmo_ = rifle.ammo();
        shownReloading_ = reloading;
    }
    if (engine::Text* text = rifleText.get(); text && handler.currentIndex() != shownRifle_) {
        text->SetText(rifle.spec.name);
        shownRifle_ = handler.currentIndex();
    }
}

void ScopeHud::PlaceMarks(const engine::WeaponHandler& handler) {
    engine::Node* group = marks.get();
    const engine::Rifle& rifle = *handler.current();
    const engine::Camera* eye = handler.view.get();
    const bool show = rifle.scoped() && eye;
    if (group && group->activeSelf() != show) {
        group->SetActive(show);
    }
    if (!show) {
        return;
    }
    const float gravity = engine::PhysicsWorld::Get().gravity().y;
    for (int i = 0; i < kMarks; ++i) {
        engine::RectLayout* rect = markRects[i].get();
        if (!rect) {
            continue;
        }
        const float below = HoldOver(kMarkSpacing * static_cast<float>(i + 1), rifle.spec.muzzleVelocity,
                                     rifle.spec.zeroRange, gravity, eye->fieldOfView, halfHeight);
        rect->SetAnchoredPosition({0.0f, below});
        // Marks that fall outside the lens would float over the black frame.
        rect->node().SetActive(std::abs(below) < halfHeight * 0.9f);
    }
}

}  // namespace content
