#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
class RectLayout;
class Text;
class WeaponHandler;
}  // namespace engine

namespace content {

// The sniper's read-outs: rounds left and the rifle's name, and, while the scope is up, hold-over
// marks under the crosshair for 100 to 400 m, worked out from the rifle's muzzle velocity, zero and
// the field of view (they move as the zoom changes, as on a first-focal-plane reticle).
class ScopeHud : public engine::Component {
  public:
    static constexpr int kMarks = 4;
    static constexpr float kMarkSpacing = 100.0f;  // metres between marks

    // Found in the scene while empty (the sniper is placed after the screen is built).
    engine::Ref<engine::WeaponHandler> weapons;
    engine::Ref<engine::Text> ammoText;
    engine::Ref<engine::Text> rifleText;
    engine::Ref<engine::Node> marks;  // shown while the scope is up
    std::array<engine::Ref<engine::RectLayout>, kMarks> markRects;
    // The scope overlay: its lens (and a night reticle) is kept a square as tall as the screen,
    // and its black bars close the rest, however many units the screen holds.
    engine::Ref<engine::Node> scope;
    // Canvas units from the screen centre to its top edge; followed from the canvas each frame.
    float halfHeight = 360.0f;

    void Update() override;

    // Canvas units below the crosshair where a target at `range` metres must sit to be hit.
    static float HoldOver(float range, float muzzleVelocity, float zeroRange, float gravity, float fovDegrees,
                          float halfHeight);

  private:
    void ShowAmmo(const engine::WeaponHandler& handler);
    void PlaceMarks(const engine::WeaponHandler& handler);
    void FitLens();

    // What the texts show now, so they are rewritten only on change. Cleared when: never.
    int shownAmmo_ = -2;
    int shownRifle_ = -1;
    bool shownReloading_ = false;
    // The canvas height the lens was last fitted to. Cleared when: never.
    float fittedHeight_ = 0.0f;
};

}  // namespace content
