#include "frontend/SaveProblemNotice.h"

#include "mission/GameStateManager.h"
#include "mission/InfoDialoge.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/prefs/PreferenceStore.h"

std::string SaveProblemNotice::Message(const std::string& problem) {
    return "Progress cannot be saved right now: " + problem + ".";
}

void SaveProblemNotice::OnStart() {
    // Moved out of its scene here rather than on first activation: the scene is still walking its
    // roots then.
    if (!node().parent()) {
        engine::KeepAcrossScenes(node());
    }
}

void SaveProblemNotice::Update() {
    if (told_) {
        return;
    }
    const std::string& problem = engine::PreferenceStore::Current().SaveProblem();
    if (problem.empty()) {
        return;
    }
    engine::Node* holder = engine::FindNode(dialogPath);
    InfoDialoge* dialog = holder ? holder->GetComponent<InfoDialoge>() : nullptr;
    // A mission in play is not interrupted, and another message on screen is not covered up: this
    // one waits for the outcome screen, the menus or the other message to be closed.
    if (GameStateManager::isGameRunning || !dialog || !holder->parent() ||
        !holder->parent()->IsActiveInHierarchy() ||
        (dialog->infoDialogeMenu && dialog->infoDialogeMenu->activeSelf())) {
        return;
    }
    dialog->ShowInformation(Message(problem));
    told_ = true;
}
