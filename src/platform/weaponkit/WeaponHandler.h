#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Camera;
class FirstPersonController;
class Rifle;

// The player's rifles and the operations the game drives them with. The list order is the
// shop's order. Operations on the current rifle do nothing while no rifle is current.
class WeaponHandler : public Component {
  public:
    std::vector<Ref<Rifle>> rifles;
    // The player's eye: bullets leave from its centre and the scope narrows its field of view.
    Ref<Camera> view;
    // Kicked by recoil and told the zoom factor (found on this node when left empty).
    Ref<FirstPersonController> controller;
    // Which rifle is current when the handler starts (the game's selected sniper); empty: the first.
    std::function<int()> selectedRifle;
    // Whether the player owns the rifle at an index: switching offers only those. Empty: all owned.
    std::function<bool(int)> ownsRifle;
    // Whether a shot may leave now (the game says no once the mission is decided). Empty: always.
    std::function<bool()> mayFire;
    // Told the index each time a rifle becomes current (the game fits its zoom slider to it).
    std::function<void(int)> onRifleSelected;
    float normalFieldOfView = 60.0f;

    Rifle* current() const;
    int currentIndex() const { return current_; }

    // ---- the kit operations ----
    // Whether a shot left the rifle (not held back, not dry, not cycling).
    bool Shoot();
    void Scope(bool on);
    void ZoomStep(int step);
    void AimOffset(glm::vec2 delta);
    void Reload();
    // The next owned rifle of the list, after the last the first. Nothing while the handler is
    // disabled or when no other rifle is owned.
    void NextRifle();
    // How many rifles of the list the player owns.
    int OwnedRifleCount() const;

    // Makes a rifle current (an index outside the list falls back to the first rifle).
    void SelectRifle(int index);
    // The view's field of view over the normal one: look input shrinks by it, so a drag
    // covers less of the scene through the scope. The sway does not: it is an angle of the
    // rifle, so the scope magnifies it, which is why holding breath matters.
    float ZoomFactor() const;

    void OnFirstActive() override;
    void OnStart() override;
    void Update() override;
    void PostUpdate() override;

  private:
    void FollowScope();
    bool Owns(int index) const;

    // Cleared when: the handler starts (the selected rifle); then NextRifle moves it.
    int current_ = -1;
};

}  // namespace engine
