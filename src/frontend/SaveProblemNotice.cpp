#include "frontend/SaveProblemNotice.h"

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
    // Another message on screen is not covered up: this one waits until it is closed.
    if (!dialog || !holder->parent() || !holder->parent()->IsActiveInHierarchy() ||
        (dialog->infoDialogeMenu && dialog->infoDialogeMenu->activeSelf())) {
        return;
    }
    dialog->ShowInformation(Message(problem));
    told_ = true;
}
