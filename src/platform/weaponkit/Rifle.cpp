#include "platform/weaponkit/Rifle.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/weaponkit/Ballistics.h"
#include "platform/weaponkit/BulletCamera.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/WeaponHandler.h"

namespace engine {
namespace {
// Radians the shot tilts per unit of aim offset.
constexpr float kAimOffsetUnit = 0.001f;
constexpr double kMuzzleFlashSeconds = 0.06;
// The noise overlay shows once the sway is this strong.
constexpr float kNoiseThreshold = 0.05f;
// Frame times add up with rounding errors; a shot due "now" must not slip to the next frame.
constexpr double kClockSlack = 1e-6;
}  // namespace

// Const because ammo() and ReadyToFire() may be the first use; ammo_ is mutable for this. A count
// of 0 is an empty magazine and is not refilled here.
void Rifle::LoadIfFresh() const {
    // The figures are filled in after the rifle is made, so the first magazine goes in on first use.
    if (ammo_ < 0) {
        ammo_ = sheet.magazineSize;
    }
}

int Rifle::ammo() const {
    LoadIfFresh();
    return ammo_;
}

void Rifle::OnStart() {
    TakeOverlays();
}

void Rifle::OnEnable() {
    if (muzzle) {
        muzzle->SetActive(false);
    }
}

// Takes the scope down fully, so the held model is visible again when the rifle comes back. The
// firing state is left alone: a pending bolt or reload keeps its end time.
void Rifle::OnDisable() {
    scoped_ = false;
    ShowOverlays(false, false);
    if (model) {
        model->SetActive(true);
    }
}

void Rifle::TakeOverlays() {
    overlays_ = takeOverlays ? takeOverlays() : Overlays{};
    // NaN equals nothing, so the next Update reads the slider wherever it stands and picks the
    // matching zoom step.
    lastSliderValue_ = std::numeric_limits<float>::quiet_NaN();
    ShowOverlays(false, false);
}

// Called every frame while scoped, so a node is touched only when its state really changes.
void Rifle::ShowOverlays(bool scope, bool noise) {
    if (Node* overlay = overlays_.scope.get(); overlay && overlay->activeSelf() != scope) {
        overlay->SetActive(scope);
    }
    if (Node* overlay = overlays_.noise.get(); overlay && overlay->activeSelf() != noise) {
        overlay->SetActive(noise);
    }
}

bool Rifle::ReadyToFire() const {
    LoadIfFresh();
    // The interval counts from the shot, not from the end of the bolt: with 1.2 s and 0.8 s, the
    // rifle is idle after 0.8 s but fires again only at 1.2 s. The last shot time starts at minus
    // infinity, so the first shot never waits.
    return IsActiveAndEnabled() && state_ == State::Idle && ammo_ > 0 &&
           GameClock::now - lastShotTime_ >= static_cast<double>(sheet.fireInterval) - kClockSlack;
}

glm::vec2 Rifle::LaunchTilt(float gravity) const {
    glm::vec2 tilt = aimOffset_ * kAimOffsetUnit;
    if (sheet.zeroRange > 0.0f && sheet.muzzleVelocity > 0.0f) {
        const float t = sheet.zeroRange / sheet.muzzleVelocity;
        // Raises the shot by the angle that cancels the drop at the zero range. At 400 m and 800
        // m/s the flight takes 0.5 s, gravity of 9.81 drops the bullet about 1.23 m, and the tilt
        // is about 0.0031 radians.
        tilt.y += std::atan(0.5f * std::abs(gravity) * t * t / sheet.zeroRange);
    }
    return tilt;
}

bool Rifle::Shoot(WeaponHandler& handler) {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    LoadIfFresh();
    // Has to come before the ReadyToFire test, which also refuses an empty magazine and would
    // swallow the click.
    if (state_ == State::Idle && ammo_ <= 0) {
        // A dry click starts the reload: nobody wants to hunt for the button with a target in view.
        PlaySound(emptySound);
        Reload();
        return false;
    }
    if (!ReadyToFire()) {
        return false;
    }
    const Camera* eye = handler.view.get();
    // The bullet leaves from the view camera, so it follows what the player sees; the rifle's own
    // node serves only when there is no view.
    const Node& from = eye ? eye->node() : node();
    const float gravity = PhysicsWorld::Get().gravity().y;
    const glm::vec2 tilt = LaunchTilt(gravity);
    const glm::vec3 direction =
        glm::normalize(from.Forward() + from.Right() * std::tan(tilt.x) + from.Up() * std::tan(tilt.y));

    BulletShot shot;
    shot.origin = from.Position();
    shot.velocity = direction * sheet.muzzleVelocity;
    shot.damage = sheet.damage;
    shot.hitForce = sheet.hitForce;
    shot.penetration = sheet.penetration;
    shot.range = sheet.range;
    const uint32_t id = Ballistics::Get().Launch(shot);

    --ammo_;
    ++shotsFired_;
    lastShotTime_ = GameClock::now;
    state_ = State::Cycling;
    busyUntil_ = GameClock::now + sheet.boltTime;
    PlaySound(shotSound);
    if (Node* flash = muzzle.get()) {
        flash->SetActive(true);
        Schedule([this] { muzzle->SetActive(false); }, kMuzzleFlashSeconds);
    }
    // The kick comes after the launch, so it moves the next aim and not this bullet.
    if (FirstPersonController* c = handler.controller.get()) {
        c->AddRecoil(sheet.recoilPitch, Random::Range(-sheet.recoilYaw, sheet.recoilYaw));
    }
    if (BulletCamera* follower = FindFirst<BulletCamera>()) {
        follower->ConsiderShot(id, shot);
    }
    return true;
}

// Raising the scope only hides the model here; Update shows the overlays, since it knows whether
// the noise belongs with them. Lowering hides them at once.
void Rifle::SetScope(bool on) {
    if (scoped_ == on) {
        return;
    }
    scoped_ = on;
    if (model) {
        model->SetActive(!on);
    }
    if (!on) {
        ShowOverlays(false, false);
    }
}

void Rifle::ZoomStep(int step) {
    if (sheet.zoomFovs.empty() || step == 0) {
        return;
    }
    const int last = static_cast<int>(sheet.zoomFovs.size()) - 1;
    Slider* slider = overlays_.zoomSlider.get();
    // Zooming out past the widest step puts the on-screen slider back to rest, so the wheel alone
    // can take the scope down.
    if (slider && step < 0 && zoomStep_ == 0) {
        slider->SetValue(slider->maxValue());
        return;
    }
    // Only the sign of the step counts, so a fast wheel turn still moves one step per call.
    zoomStep_ = std::clamp(zoomStep_ + (step > 0 ? 1 : -1), 0, last);
    SyncSliderToStep();
}

// The slider's whole travel is the scope's range: just under its rest the widest view, at its
// lowest stop the narrowest, evenly between, so every handle position shows a view of its own.
float Rifle::FieldOfViewAt(const Slider& slider) const {
    const float travel = slider.maxValue() - slider.minValue();
    const float down = travel > 0.0f ? (slider.maxValue() - slider.value()) / travel : 1.0f;
    return sheet.zoomFovs.front() + (sheet.zoomFovs.back() - sheet.zoomFovs.front()) * down;
}

void Rifle::SyncSliderToStep() {
    Slider* slider = overlays_.zoomSlider.get();
    const float widest = sheet.zoomFovs.front();
    const float narrowest = sheet.zoomFovs.back();
    if (!slider || widest == narrowest) {
        return;
    }
    const float down = (widest - sheet.zoomFovs[zoomStep_]) / (widest - narrowest);
    const float wanted = slider->maxValue() - down * (slider->maxValue() - slider->minValue());
    // Just under the slider's rest, so a step always leaves the scope up.
    slider->SetValue(std::min(wanted, slider->maxValue() - 0.01f));
    lastSliderValue_ = slider->value();
}

void Rifle::AddAimOffset(glm::vec2 delta) {
    aimOffset_ += delta;
}

bool Rifle::Reload() {
    LoadIfFresh();
    if (state_ != State::Idle || ammo_ >= sheet.magazineSize) {
        return false;
    }
    state_ = State::Reloading;
    busyUntil_ = GameClock::now + sheet.reloadTime;
    PlaySound(reloadSound);
    return true;
}

float Rifle::ScopeFieldOfView() const {
    if (sheet.zoomFovs.empty()) {
        return 60.0f;
    }
    if (const Slider* slider = overlays_.zoomSlider.get()) {
        return FieldOfViewAt(*slider);
    }
    return sheet.zoomFovs[std::clamp(zoomStep_, 0, static_cast<int>(sheet.zoomFovs.size()) - 1)];
}

void Rifle::Update() {
    if (state_ != State::Idle && GameClock::now >= busyUntil_ - kClockSlack) {
        FinishCycle();
    }
    if (const Slider* slider = overlays_.zoomSlider.get(); slider && slider->value() != lastSliderValue_) {
        // The player moved the slider: the zoom step follows to the nearest field of view.
        lastSliderValue_ = slider->value();
        const float fov = FieldOfViewAt(*slider);
        int nearest = 0;
        for (int i = 1; i < static_cast<int>(sheet.zoomFovs.size()); ++i) {
            if (std::abs(sheet.zoomFovs[i] - fov) < std::abs(sheet.zoomFovs[nearest] - fov)) {
                nearest = i;
            }
        }
        zoomStep_ = nearest;
    }
    bool swaying = false;
    if (const WeaponHandler* handler = GetComponentInParent<WeaponHandler>()) {
        if (const FirstPersonController* c = handler->controller.get()) {
            swaying = c->swayStrength() > kNoiseThreshold;
        }
    }
    if (scoped_) {
        ShowOverlays(true, swaying);
    }
}

void Rifle::FinishCycle() {
    const State was = state_;
    // Must be idle before the Reload call below, which refuses any other state.
    state_ = State::Idle;
    if (was == State::Reloading) {
        ammo_ = sheet.magazineSize;
        return;
    }
    PlaySound(boltSound);
    if (ammo_ <= 0) {
        Reload();
    }
}

void Rifle::PlaySound(const AudioClipPtr& clip) {
    if (!clip) {
        return;
    }
    if (AudioSource* source = audio.get()) {
        source->PlayOneShot(clip);
    } else {
        AudioSource::PlayClipAtPoint(clip, node().Position());
    }
}

}  // namespace engine
