/*
 * Shows a fired bullet in slow motion, then circles the place it struck. ConsiderShot predicts the
 * flight and starts a show only for a worthwhile hit on a character. Update then takes the phase
 * from Follow to Look and back to Idle, and PostUpdate places the camera from the state Update
 * left. The shared game clock is claimed again by each Update during a show and given back in End,
 * which finishing, skipping and disabling all go through.
 */
#include "platform/weaponkit/BulletCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/AppStatics.h"
#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/weaponkit/Ballistics.h"
#include "platform/weaponkit/HitZone.h"

namespace engine {

std::function<bool()> BulletCamera::playIsLive;
std::function<bool(const HitZone&)> BulletCamera::worthFollowing;

namespace {
AppStatics::OnAppStart resetHook{[] {
    BulletCamera::playIsLive = nullptr;
    BulletCamera::worthFollowing = nullptr;
}};

// Degrees per real second the camera circles the struck body part.
constexpr float kOrbitRate = 22.0f;
// With 2.6 out and 0.7 up, the circling camera looks down on its target at about 15 degrees.
constexpr float kLookRadius = 2.6f;
constexpr float kLookHeight = 0.7f;
}  // namespace

bool BulletCamera::PlayIsLive() {
    return !playIsLive || playIsLive();
}

// Only an exact zero counts as a pause; slow motion, however slow, does not.
bool BulletCamera::ClockStopped() {
    return GameClock::speed == 0.0;
}

bool BulletCamera::ConsiderShot(uint32_t bulletId, const BulletShot& shot) {
    if (!IsActiveAndEnabled() || showing()) {
        return false;
    }
    const BulletImpact impact = Ballistics::Get().Predict(shot);
    if (!impact.character || glm::distance(impact.point, shot.origin) < minDistance) {
        return false;
    }
    if (worthFollowing && impact.zone && !worthFollowing(*impact.zone)) {
        return false;
    }
    // Speed, direction and drawn position must be set before Begin, which places the camera from
    // them at once.
    speed_ = glm::length(shot.velocity);
    direction_ = speed_ > 0.0f ? shot.velocity / speed_ : glm::vec3(0, 0, -1);
    shown_ = shot.origin;
    Begin(bulletId, impact.point, impact.time);
    return true;
}

void BulletCamera::Begin(uint32_t bulletId, glm::vec3 impact, float flightSeconds) {
    phase_ = Phase::Follow;
    bullet_ = bulletId;
    impact_ = impact;
    lookTarget_ = nullptr;
    lookElapsed_ = 0.0f;
    orbit_ = 0.0f;
    // Predicted flight time over wanted real time gives the clock speed: with the defaults, 0.09 s
    // / 1.8 s is 0.05. A flight of 0.9 s would give 0.5 but is held to 0.25, so it takes 3.6 real
    // seconds.
    slowSpeed_ = std::clamp(flightSeconds / std::max(followSeconds, 0.1f), slowestSpeed, fastestSpeed);
    if (Camera* own = camera.get()) {
        own->SetEnabled(true);
    }
    if (Node* overlay = skipOverlay.get()) {
        overlay->SetActive(true);
    }
    if (Node* model = bulletModel.get()) {
        model->SetActive(true);
    }
    HoldClock();
    PlaceFollowing();
    if (onShow) {
        onShow(true);
    }
}

void BulletCamera::HoldClock() {
    if (!PlayIsLive()) {
        // Paused or on an outcome screen: their clock speed stands.
        holdingClock_ = false;
        return;
    }
    GameClock::speed = slowSpeed_;
    holdingClock_ = true;
}

// Play may have stopped being live since the last HoldClock, so it is asked again here: a show
// ended during a pause must not restart the clock.
void BulletCamera::ReleaseClock() {
    if (holdingClock_ && PlayIsLive()) {
        GameClock::speed = 1.0;
    }
    holdingClock_ = false;
}

// Begin clears the target, so one named before a show starts has no effect on it; one named during
// Follow is kept for the look.
void BulletCamera::SetLookTarget(Node& target) {
    lookTarget_ = Ref<Node>(target);
}

void BulletCamera::Skip() {
    if (showing()) {
        End();
    }
}

void BulletCamera::End() {
    // Going idle first makes showing() false by the time onShow hears of the end, so a Skip from
    // that callback does nothing.
    phase_ = Phase::Idle;
    bullet_ = 0;
    if (Camera* own = camera.get()) {
        own->SetEnabled(false);
    }
    if (Node* overlay = skipOverlay.get()) {
        overlay->SetActive(false);
    }
    if (Node* model = bulletModel.get()) {
        model->SetActive(false);
    }
    ReleaseClock();
    if (onShow) {
        onShow(false);
    }
}

void BulletCamera::OnDisable() {
    if (showing()) {
        End();
    }
}

void BulletCamera::Update() {
    if (phase_ == Phase::Idle) {
        return;
    }
    // Resumed from pause mid-shot: the slow motion comes back; paused again: hands off.
    HoldClock();
    // A stopped clock is a pause: the skip layer stands aside so the pause screen answers, and the
    // show waits to go on where it was.
    if (Node* overlay = skipOverlay.get()) {
        overlay->SetActive(!ClockStopped());
    }
    if (ClockStopped()) {
        return;
    }
    if (phase_ == Phase::Follow) {
        FollowBullet(static_cast<float>(GameClock::frameTime));
        return;
    }
    // Counted in real time because the clock is still slowed: at speed 0.05, 1.8 game seconds
    // would last 36 real ones.
    lookElapsed_ += static_cast<float>(GameClock::realFrameTime);
    if (lookElapsed_ >= lookSeconds) {
        End();
    }
}

void BulletCamera::FollowBullet(float seconds) {
    const Ballistics::Flight* flight = Ballistics::Get().Find(bullet_);
    if (flight && flight->alive) {
        shown_ = *Ballistics::Get().PositionNow(bullet_);
        // The last direction stays in use after the flight ends, both for the final stretch and
        // for the angle the look starts from.
        direction_ = glm::normalize(flight->velocity);
        return;
    }
    // The flight has ended at a step; the drawn bullet still covers the last stretch at its speed.
    const glm::vec3 end = flight ? flight->endPoint : impact_;
    const glm::vec3 toEnd = end - shown_;
    const float left = glm::length(toEnd);
    // Both factors are in game time, so the last stretch runs at the same slowed pace: 800 m/s
    // over 0.001 s is 0.8 m.
    const float travel = speed_ * seconds;
    if (left <= travel || left < 1e-3f) {
        shown_ = end;
        // Replaces the predicted point, so a look without a named target circles where the bullet
        // really stopped.
        impact_ = end;
        phase_ = Phase::Look;
        if (Node* model = bulletModel.get()) {
            model->SetActive(false);
        }
        return;
    }
    shown_ += toEnd / left * travel;
}

void BulletCamera::PostUpdate() {
    if (phase_ == Phase::Follow) {
        PlaceFollowing();
    } else if (phase_ == Phase::Look) {
        // Zero seconds during a pause keeps the orbit angle still while the camera goes on being
        // placed.
        PlaceLooking(ClockStopped() ? 0.0f : static_cast<float>(GameClock::realFrameTime));
    }
}

void BulletCamera::PlaceFollowing() {
    Node& eye = camera ? camera->node() : node();
    eye.SetPosition(shown_ - direction_ * followDistance + glm::vec3(0, followHeight, 0));
    // Aiming 10 m ahead of the bullet keeps the view nearly level with the flight: about 0.6
    // degrees of tilt at the default distances, against nearly 6 if it aimed at the bullet itself.
    eye.LookAt(shown_ + direction_ * 10.0f);
    if (Node* model = bulletModel.get()) {
        model->SetPosition(shown_);
        model->LookAt(shown_ + direction_);
    }
}

void BulletCamera::PlaceLooking(float seconds) {
    orbit_ += kOrbitRate * seconds;
    const glm::vec3 target = lookTarget_ ? lookTarget_->Position() : impact_;
    glm::vec3 back(-direction_.x, 0.0f, -direction_.z);
    // A shot straight up or down has no horizontal part to normalize, so a fixed direction stands
    // in.
    back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, 1);
    // Starting 35 degrees off the line of fire, the default 1.8 s at 22 degrees per second ends
    // near 75.
    const glm::vec3 around = glm::angleAxis(glm::radians(orbit_ + 35.0f), glm::vec3(0, 1, 0)) * back;
    Node& eye = camera ? camera->node() : node();
    eye.SetPosition(target + around * kLookRadius + glm::vec3(0, kLookHeight, 0));
    eye.LookAt(target);
}

}  // namespace engine
