/*
 * Hides the whole list before showing one model; enabling selects and stores skin 0, and an index
 * outside the list is still stored but leaves the models hidden.
 */
#include "combat/GunSkins.h"

#include "platform/core/Node.h"
#include "profile/PlayerPrefsManager.h"

void GunSkins::OnEnable() {
    counter = 0;
    ActiveGun(0);
}

void GunSkins::ActiveGun(int index) {
    HideAll();
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(index);
    if (index >= 0 && index < static_cast<int>(guns.size())) {
        if (engine::Node* gun = guns[index].get()) {
            gun->SetActive(true);
        }
    }
}

void GunSkins::HideAll() {
    for (const engine::Ref<engine::Node>& gun : guns) {
        if (engine::Node* shown = gun.get()) {
            shown->SetActive(false);
        }
    }
}
