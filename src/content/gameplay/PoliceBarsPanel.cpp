/*
 * Copies GameStateManager::isGameRunning onto the bars node each frame, calling SetActive only
 * when the two disagree.
 */
#include "content/gameplay/PoliceBarsPanel.h"

#include "mission/GameStateManager.h"
#include "platform/core/Node.h"

namespace content {

void PoliceBarsPanel::Update() {
    engine::Node* shown = bars.get();
    if (shown && shown->activeSelf() != GameStateManager::isGameRunning) {
        shown->SetActive(GameStateManager::isGameRunning);
    }
}

}  // namespace content
