/*
 * Keeps the sniper's read-outs in step with the rifle in hand. Each frame it first fits the round
 * scope picture to the canvas height, then looks for the weapon handler if it has none yet, and
 * only with a rifle in hand refreshes the texts and the hold-over marks. The fit comes first
 * because the marks are scaled by the half height it stores, and because it needs no rifle.
 */
#include "content/player/ScopeHud.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/weaponkit/Rifle.h"
#include "platform/weaponkit/WeaponHandler.h"

namespace content {
namespace {
// Canvas units a hold-over mark keeps from the one above it.
constexpr float kMinMarkGap = 9.0f;
}  // namespace

// Takes drop over range as an angle and projects it onto the screen. With gravity 9.81, 620 m/s, a
// 100 m zero, a 9.5 degree view and a half height of 360, a target at 300 m gives about 11 units,
// one at 100 m gives 0, and a nearer one gives a negative result.
float ScopeHud::HoldOver(float range, float muzzleVelocity, float zeroRange, float gravity, float fovDegrees,
                         float halfHeight) {
    // The divisions below depend on these three, so a zero would give infinity or NaN; the answer
    // is then no hold-over.
    if (muzzleVelocity <= 0.0f || range <= 0.0f || fovDegrees <= 0.0f) {
        return 0.0f;
    }
    const float g = std::abs(gravity);
    const float t = range / muzzleVelocity;
    float drop = 0.5f * g * t * t;
    // The barrel is tilted up just enough to cancel the drop at the zero range, and that lift
    // grows in proportion to range. Without a zero the full drop stays.
    if (zeroRange > 0.0f) {
        const float tz = zeroRange / muzzleVelocity;
        drop -= range * (0.5f * g * tz * tz / zeroRange);
    }
    return std::tan(drop / range) / std::tan(glm::radians(fovDegrees) * 0.5f) * halfHeight;
}

void ScopeHud::FitLens() {
    const engine::Canvas* canvas = node().GetComponentInParent<engine::Canvas>();
    if (!canvas) {
        return;
    }
    const float height = canvas->Rect().height;
    if (height == fittedHeight_) {
        return;
    }
    // Remembered so the layout is touched only when the height changes. halfHeight is kept even
    // with no overlay, as the marks need it.
    fittedHeight_ = height;
    halfHeight = height * 0.5f;
    engine::Node* overlay = scope.get();
    if (!overlay) {
        return;
    }
    for (const char* square : {"Lens", "Reticle", "NightReticle"}) {
        if (engine::Node* part = overlay->Child(square)) {
            part->GetComponent<engine::RectLayout>()->SetSizeDelta({height, height});
        }
    }
    // The bars reach a unit under the lens's rim, so no sliver of the world shows between.
    if (engine::Node* left = overlay->Child("Left")) {
        engine::RectLayout& bar = *left->GetComponent<engine::RectLayout>();
        bar.SetOffsets(bar.offsetMin(), {1.0f - halfHeight, 0.0f});
    }
    if (engine::Node* right = overlay->Child("Right")) {
        engine::RectLayout& bar = *right->GetComponent<engine::RectLayout>();
        bar.SetOffsets({halfHeight - 1.0f, 0.0f}, bar.offsetMax());
    }
}

void ScopeHud::Update() {
    FitLens();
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
                          : std::to_string(rifle.ammo()) + " / " + std::to_string(rifle.sheet.magazineSize));
        shownAmmo_ = rifle.ammo();
        shownReloading_ = reloading;
    }
    if (engine::Text* text = rifleText.get(); text && handler.currentIndex() != shownRifle_) {
        text->SetText(rifle.sheet.name);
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
    float lastShown = 0.0f;  // the crosshair itself
    for (int i = 0; i < kMarks; ++i) {
        engine::RectLayout* rect = markRects[i].get();
        if (!rect) {
            continue;
        }
        const float below = HoldOver(kMarkSpacing * static_cast<float>(i + 1), rifle.sheet.muzzleVelocity,
                                     rifle.sheet.zeroRange, gravity, eye->fieldOfView, halfHeight);
        rect->SetAnchoredPosition({0.0f, below});
        // Marks crowded onto the crosshair or each other read as a smudge; past the lens they would float
        // over the black frame.
        const bool shown = below - lastShown >= kMinMarkGap && below < halfHeight * 0.9f;
        // The gap is measured from the last mark shown, not the last one tried: with offsets of 0,
        // 5.5, 11 and 16.6 only the third shows, since the fourth is just 5.5 past it.
        if (shown) {
            lastShown = below;
        }
        if (rect->node().activeSelf() != shown) {
            rect->node().SetActive(shown);
        }
    }
}

}  // namespace content
