#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mission/GameStateManager.h"
#include "mission/InfoDialoge.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"

namespace mission_test {

// One mission descriptor of the fixture's gameplay scene.
struct MissionSpec {
    bool useTime = true;
    float minutes = 0.0f;
    float seconds = 59.0f;
    int cash = 0;
};

// A gameplay scene cut down to the mission flow: the manager with every screen
// and widget it drives (bare nodes, no look), the loader with its mission
// objects, and a menu scene to leave to. Build order: "Test", "Menus", "StoryOne_Levels".
class MissionFixture : public testing_support::EngineFixture {
  protected:
    void SetUp() override;

    // Writes the profile for story one at `index` and opens the gameplay scene.
    void OpenMission(int index = 0);
    // Opens the gameplay scene as the profile stands.
    void OpenGameplay();
    void InstallReporter();

    GameStateManager& manager() { return *GameStateManager::instance; }
    engine::Node& Ui(const std::string& path);
    bool Shown(const std::string& path) { return Ui(path).IsActiveInHierarchy(); }
    std::string TextOf(const std::string& path);
    engine::NullAudioDevice& audio();
    int Played(const std::string& clip) { return audio().CountOf(clip); }
    // Runs frames until the manager's briefing is up and confirms it.
    void ConfirmBriefing();

    std::vector<MissionSpec> missions{MissionSpec{}, MissionSpec{}, MissionSpec{}};
    engine::RecordingAnalytics* analytics = nullptr;
};

}  // namespace mission_test
