/*
 * Ties a target's visibility inversely to this object's; an unset target is ignored.
 */
#include "menus/HideWhileShown.h"

#include "platform/core/Node.h"

void HideWhileShown::OnEnable() {
    if (target) {
        target->SetActive(false);
    }
}

void HideWhileShown::OnDisable() {
    if (target) {
        target->SetActive(true);
    }
}
