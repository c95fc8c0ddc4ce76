#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/weaponkit/BulletCameraBase.h"

namespace engine {

class Camera;
class HitZone;
class Node;
struct BulletShot;

// Follows a shot that will hit a character, in slow motion, then looks at the body part that the
// damage code names (SetLookTarget) for a moment and hands the view back. A tap skips it.
// It changes the game clock only while the game says play is live, so pause and the outcome
// screens keep their own clock speeds; while the clock stands still (a pause) the show waits and
// its skip control stands aside.
class BulletCamera : public BulletCameraBase {
  public:
    enum class Phase { Idle, Follow, Look };

    // Whether play is live (the game installs it at start-up); empty: always live.
    // Cleared when: the app starts.
    static std::function<bool()> playIsLive;
    // Whether a shot about to strike this zone deserves the slow-motion show (the game installs it:
    // not for a character it must not lose); empty: every character hit does.
    // Cleared when: the app starts.
    static std::function<bool(const HitZone& zone)> worthFollowing;

    // Its own camera, enabled above the player's view while it shows a shot.
    Ref<Camera> camera;
    // Shown while a shot is shown: a full-screen control that calls Skip().
    Ref<Node> skipOverlay;
    // Told when a show starts (true) and ends (false): the game hides its scope and controls.
    std::function<void(bool showing)> onShow;
    // The bullet as the camera shows it (moved along the flight; hidden otherwise). May be empty.
    Ref<Node> bulletModel;
    // Shots at characters closer than this are not followed (metres).
    float minDistance = 30.0f;
    // Real seconds the follow should take; the clock is slowed to fit, within the limits below.
    float followSeconds = 1.8f;
    float slowestSpeed = 0.02f;
    float fastestSpeed = 0.25f;
    // Real seconds of looking at the struck body part.
    float lookSeconds = 1.8f;
    // Where the camera rides behind and above the bullet (metres).
    float followDistance = 1.2f;
    float followHeight = 0.12f;

    Phase phase() const { return phase_; }
    bool showing() const { return phase_ != Phase::Idle; }
    float slowSpeed() const { return slowSpeed_; }

    // A bullet just left the barrel: follow it if it will hit a character far enough away.
    bool ConsiderShot(uint32_t bulletId, const BulletShot& shot);
    void SetLookTarget(Node& target) override;
    // Ends the show at once and gives the view and the clock back.
    void Skip();

    void OnDisable() override;
    void Update() override;
    void PostUpdate() override;

  private:
    static bool PlayIsLive();
    static bool ClockStopped();
    void Begin(uint32_t bulletId, glm::vec3 impact, float flightSeconds);
    void HoldClock();
    void ReleaseClock();
    void End();
    void FollowBullet(float seconds);
    void PlaceFollowing();
    void PlaceLooking(float seconds);

    // Cleared when: a show ends (or is skipped).
    Phase phase_ = Phase::Idle;
    uint32_t bullet_ = 0;
    glm::vec3 impact_{0.0f};
    glm::vec3 direction_{0.0f, 0.0f, -1.0f};
    glm::vec3 shown_{0.0f};  // where the bullet is drawn
    float speed_ = 0.0f;     // metres per second of the shot
    Ref<Node> lookTarget_;
    float slowSpeed_ = 1.0f;
    float lookElapsed_ = 0.0f;
    float orbit_ = 0.0f;
    // Whether this camera set the clock's current speed (so it only gives back what it took).
    bool holdingClock_ = false;
};

}  // namespace engine
