#pragma once

#include <functional>
#include <limits>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/weaponkit/RifleSpec.h"

namespace engine {

class AudioSource;
class Node;
class Slider;
class WeaponHandler;

// One sniper rifle of the weapon handler's list: fire interval, bolt cycling, magazine and reload,
// recoil, the shot sound, its zoom steps and aim offset, and the scope interface it shows.
class Rifle : public Component {
  public:
    enum class State { Idle, Cycling, Reloading };

    // The scope interface of the player's screen.
    struct Overlays {
        Ref<Node> scope;         // the scope picture, shown while the scope is up
        Ref<Node> noise;         // the breathing noise over it, shown while the aim sways
        Ref<Slider> zoomSlider;  // the on-screen zoom; the rifle keeps it and its zoom steps in step
    };

    RifleSpec sheet;
    // Asked once when the rifle starts (the game hands over its player UI); empty: no overlays.
    std::function<Overlays()> takeOverlays;

    Ref<Node> model;   // the rifle the player holds, hidden while looking through the scope
    Ref<Node> muzzle;  // where the flash shows
    Ref<AudioSource> audio;
    AudioClipPtr shotSound;
    AudioClipPtr boltSound;
    AudioClipPtr reloadSound;
    AudioClipPtr emptySound;

    // ---- state (cleared when the rifle is built; a mission attempt builds a fresh one) ----
    int ammo() const;
    State state() const { return state_; }
    int zoomStep() const { return zoomStep_; }
    glm::vec2 aimOffset() const { return aimOffset_; }
    bool scoped() const { return scoped_; }
    const Overlays& overlays() const { return overlays_; }
    int shotsFired() const { return shotsFired_; }

    // ---- the kit operations (through the weapon handler) ----
    // Fires if the rifle is active, its fire interval has passed, it is idle and a cartridge is
    // loaded; true when a bullet left.
    bool Shoot(WeaponHandler& handler);
    void SetScope(bool on);
    void ZoomStep(int step);
    void AddAimOffset(glm::vec2 delta);
    // Starts a reload if idle and the magazine is not full; true when it began.
    bool Reload();

    // Whether a shot would leave now.
    bool ReadyToFire() const;
    // The field of view the scope asks for while it is up: the zoom slider's, else the zoom step's.
    float ScopeFieldOfView() const;
    // The shot's tilt away from the sight line (radians, x right, y up): aim offset and zero.
    glm::vec2 LaunchTilt(float gravity) const;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void LoadIfFresh() const;
    void TakeOverlays();
    void ShowOverlays(bool scope, bool noise);
    void FinishCycle();
    void SyncSliderToStep();
    float FieldOfViewAt(const Slider& slider) const;
    void PlaySound(const AudioClipPtr& clip);

    // Cleared when: the rifle is built (-1: the first magazine is not in yet); then follows shots
    // and reloads.
    mutable int ammo_ = -1;
    State state_ = State::Idle;
    double busyUntil_ = 0.0;
    double lastShotTime_ = -std::numeric_limits<double>::infinity();
    int zoomStep_ = 0;
    glm::vec2 aimOffset_{0.0f};
    bool scoped_ = false;
    int shotsFired_ = 0;
    // Cleared when: the rifle starts (taken from the game again).
    Overlays overlays_;
    float lastSliderValue_ = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace engine
