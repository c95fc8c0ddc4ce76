/*
 * Builds the gameplay controls and the player's rig in the empty test scene and gives aiming tests
 * short accessors to their parts. Build must run before the accessors are used, since they
 * dereference what it created without checking. TakeDown removes the same nodes, so that one test
 * can build several times with a different sniper or post.
 */
#pragma once

#include <string>
#include <vector>

#include "combat/FPSInputController.h"
#include "content/player/GameplayControls.h"
#include "content/player/PlayerRig.h"
#include "mission/PlayerUIManager.h"
#include "platform/core/Node.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiHelpers.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/Rifle.h"
#include "platform/weaponkit/WeaponHandler.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

namespace aiming_test {

// The gameplay screen's controls and the player's sniper, as the gameplay scene builds them.
class AimingFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerPrefsManager::SetSensitivity(5.0f);
    }

    // `postEuler`: how the mission's post is turned (Euler degrees), before the sniper is placed on it.
    void Build(int sniper = 0, glm::vec3 postEuler = glm::vec3(0.0f)) {
        // The choice has to be stored before the rig is built, because PlayerRig::Build receives
        // only the post and not the index.
        PlayerPrefsManager::SetCurrentlySelectedPlayer(sniper);
        engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
        engine::Node& screen = engine::ui::MakeNode(canvas.node(), "Gameplay");
        PlayerUIManager& registry = screen.AddComponent<PlayerUIManager>();
        content::GameplayControls::Build(screen, registry);
        engine::Node& post = MakeNode("Post");
        post.SetLocalEulerAngles(postEuler);
        content::PlayerRig::Build(post);
        RunFrames(1);
        sniper_ = post.Child("Sniper");
        // These two roots are enough for TakeDown: the screen hangs under the canvas and the
        // sniper under the post. The assignment replaces the old list, so take one build down
        // before making the next.
        built_ = {&canvas.node(), &post};
    }
    // Takes the screen and the sniper down again (a table test builds one per case).
    void TakeDown() {
        for (engine::Node* node : built_) {
            engine::Destroy(*node);
        }
        // This layer is not below the nodes in built_, so it is looked up by name, and it may be
        // absent.
        if (engine::Node* layer = engine::FindNode("BulletCameraCanvas")) {
            engine::Destroy(*layer);
        }
        // After this frame the accessors no longer refer to living objects until Build runs again.
        RunFrames(1);
    }

    // "Breath" becomes "Canvas/Gameplay/Breath"; the node must exist, as the result is
    // dereferenced unchecked.
    engine::Node& Ui(const std::string& name) { return *engine::FindNode("Canvas/Gameplay/" + name); }
    engine::Node& sniper() { return *sniper_; }
    engine::FirstPersonController& controller() {
        return *sniper_->GetComponent<engine::FirstPersonController>();
    }
    engine::WeaponHandler& weapons() { return *sniper_->GetComponent<engine::WeaponHandler>(); }
    FPSInputController& input() { return *sniper_->GetComponent<FPSInputController>(); }
    // Asks the handler on each call, so the result is whatever weapon is current at that moment.
    engine::Rifle& rifle() { return *weapons().current(); }
    engine::Camera& eye() { return *weapons().view; }
    engine::TouchInput& touch() { return engine::TouchInput::Get(); }

  private:
    engine::Node* sniper_ = nullptr;
    std::vector<engine::Node*> built_;
};

}  // namespace aiming_test
