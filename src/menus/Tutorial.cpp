/*
 * Steps through the panels in order with a coroutine, one visible at a time, then writes the next
 * tutorial's number to the profile and hides its object.
 */
#include "menus/Tutorial.h"

#include "platform/core/Node.h"
#include "profile/PlayerPrefsManager.h"

void Tutorial::OnEnable() {
    if (tutorials.empty()) {
        PlayerPrefsManager::SetTutorials(static_cast<int>(type));
        return;
    }
    ShowTutorial(0);
    StartRoutine(StartTutorial());
}

void Tutorial::ShowTutorial(int index) {
    for (const engine::Ref<engine::Node>& panel : tutorials) {
        if (panel) {
            panel->SetActive(false);
        }
    }
    if (index >= 0 && index < static_cast<int>(tutorials.size()) && tutorials[index]) {
        tutorials[index]->SetActive(true);
    }
}

engine::Routine Tutorial::StartTutorial() {
    const int count = static_cast<int>(tutorials.size());
    // Panel 0 is already up, so the loop starts at 1; three panels at 2 seconds each change at 2
    // and 4 and finish at 6.
    for (int i = 1; i < count; ++i) {
        co_await engine::Wait{waitForNextTut};
        ShowTutorial(i);
    }
    co_await engine::Wait{waitForNextTut};
    PlayerPrefsManager::SetTutorials(static_cast<int>(type) + 1);
    node().SetActive(false);
}
