#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}
class GameData;
class TextTyper;

// The briefing panel of mission selection: number, objective typed out,
// experience, reward and energy cost of one mission.
class LevelObjective : public engine::Component {
  public:
    static constexpr float kTypingDelay = 0.1f;

    engine::Ref<engine::Text> missionCounterText;
    engine::Ref<engine::Text> expText;
    engine::Ref<engine::Text> levelCashText;
    engine::Ref<engine::Text> energyCost;
    engine::Ref<TextTyper> objectiveText;
    std::shared_ptr<const GameData> gameData;
    // The mission index last shown. Cleared when: the menu scene loads.
    int counter = 0;

    // Briefs the mission at `index`; an index outside the tables briefs nothing.
    void SetObjectiveIndex(int index);
    void StopTexting();
};
