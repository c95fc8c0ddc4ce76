#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LevelSelect;

// Refreshes mission selection's page when the story changed since the screen was last closed.
class LevelReseter : public engine::Component {
  public:
    engine::Ref<LevelSelect> levelSel;
    // The story selected when the screen last closed, shared for the app's run.
    // Cleared when: the app starts (0, so the first showing refreshes).
    static int mapCheckerStatic;

    void OnEnable() override;
    void OnDisable() override;
};
