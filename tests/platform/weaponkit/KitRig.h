/*
 * Builds a complete player for the weapon tests and returns pointers to its parts. Recoil and sway
 * are zero, so a shot's direction depends on the aim alone. Callers set the handler's callbacks on
 * the returned rig and then run a frame before they check the selected rifle.
 */
#pragma once

#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/FirstPersonMotor.h"
#include "platform/weaponkit/Rifle.h"
#include "platform/weaponkit/WeaponHandler.h"

namespace kit_test {

// A player as the kit expects one: a body that yaws, a head with the eye camera, rifles under it.
struct KitRig {
    // These pointers own nothing. Once a test has destroyed the body they must not be used again.
    engine::Node* body = nullptr;
    engine::FirstPersonController* controller = nullptr;
    engine::FirstPersonMotor* motor = nullptr;
    engine::WeaponHandler* handler = nullptr;
    engine::Camera* eye = nullptr;
    std::vector<engine::Rifle*> rifles;
};

inline engine::RifleSpec TestRifle(float fireInterval = 0.5f, float boltTime = 0.2f) {
    engine::RifleSpec sheet;
    sheet.fireInterval = fireInterval;
    sheet.boltTime = boltTime;
    // Large enough that the held-fire test, with at most six shots, never runs into a reload.
    sheet.magazineSize = 100;
    sheet.muzzleVelocity = 800.0f;
    // Ordered from wide to narrow: zoom step 0 is 20 degrees and step 2 is 5.
    sheet.zoomFovs = {20.0f, 10.0f, 5.0f};
    sheet.recoilPitch = 0.0f;
    sheet.recoilYaw = 0.0f;
    return sheet;
}

inline KitRig BuildRig(engine::Scene& scene, std::vector<engine::RifleSpec> specs, glm::vec3 at = {0, 0, 0}) {
    KitRig rig;
    rig.body = &scene.CreateNode("Player");
    rig.body->SetPosition(at);
    engine::Node& head = rig.body->CreateChild("Head");
    head.SetLocalPosition({0, 1.6f, 0});
    rig.eye = &head.AddComponent<engine::Camera>();
    rig.motor = &rig.body->AddComponent<engine::FirstPersonMotor>();
    rig.controller = &rig.body->AddComponent<engine::FirstPersonController>();
    rig.controller->head = engine::Ref<engine::Node>(head);
    rig.controller->sensitivity = 1.0f;
    rig.controller->swayAmount = 0.0f;
    rig.handler = &rig.body->AddComponent<engine::WeaponHandler>();
    rig.handler->view = engine::Ref<engine::Camera>(*rig.eye);
    for (size_t i = 0; i < specs.size(); ++i) {
        engine::Node& gun = head.CreateChild("Rifle" + std::to_string(i));
        engine::Rifle& rifle = gun.AddComponent<engine::Rifle>();
        rifle.sheet = specs[i];
        rig.rifles.push_back(&rifle);
        // Filled in the same order as rig.rifles, so an index from the handler picks the same
        // rifle in both lists.
        rig.handler->rifles.push_back(engine::Ref<engine::Rifle>(rifle));
    }
    return rig;
}

}  // namespace kit_test
