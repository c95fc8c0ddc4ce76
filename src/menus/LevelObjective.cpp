/*
 * Fills the briefing panel for one mission from the tables in gameData. Plain texts are set at
 * once, while the objective goes to a typer that StopTexting can halt.
 */
#include "menus/LevelObjective.h"

#include <string>

#include "mission/TextTyper.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "profile/GameData.h"

namespace {
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}
}  // namespace

void LevelObjective::SetObjectiveIndex(int index) {
    // An index outside levelObjectives leaves the panel and counter as they were. The other three
    // tables are read unchecked, so they must be at least as long.
    if (!gameData || index < 0 || index >= static_cast<int>(gameData->levelObjectives.size())) {
        engine::Log::Warning("no briefing for mission index " + std::to_string(index));
        return;
    }
    counter = index;
    SetText(missionCounterText, "Mission No. " + std::to_string(index + 1));
    if (objectiveText) {
        objectiveText->StartTexting(gameData->levelObjectives[index], kTypingDelay);
    }
    SetText(expText, "Exp +" + std::to_string(gameData->levelExperience[index]));
    SetText(levelCashText, "Reward " + std::to_string(gameData->levelCash[index]));
    SetText(energyCost, std::to_string(gameData->energyCostOfLevel[index]));
}

void LevelObjective::StopTexting() {
    if (objectiveText) {
        objectiveText->Stop();
    }
}
