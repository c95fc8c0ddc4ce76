#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "content/GameScenes.h"
#include "content/sounds/SoundBank.h"
#include "mission/GameStateManager.h"
#include "missions/MissionCatalog.h"
#include "platform/analytics/AnalyticsEventLog.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/app/SdlWindow.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/input/HoldSteps.h"
#include "platform/weaponkit/AimStep.h"
#include "platform/weaponkit/BulletCamera.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    if (auto status = engine::AppOptions::Parse(argc, argv, options)) {
        return *status;
    }
    // A mission file that cannot be played is refused before any window opens, with what is wrong.
    try {
        MissionCatalog::CheckShipped();
    } catch (const std::exception& error) {
        std::cerr << "sniper: " << error.what() << "\n";
        return 1;
    }
    engine::App app(options);
    app.SetAudioDeviceFactory([] { return engine::SdlAudioDevice::Open(); });
    app.SetWindowFactory([](const engine::AppOptions&) { return std::make_unique<engine::SdlWindow>(); });
    app.OnStarted([](engine::App& started) {
        engine::BulletCamera::playIsLive = [] { return GameStateManager::isGameRunning; };
        engine::AddAimStep(started.script());
        engine::AddHoldSteps(started.script());
        engine::Service<engine::Analytics>().Install(std::make_unique<engine::AnalyticsEventLog>(
            std::filesystem::path(engine::App::ProfileDirectory(started.options())) /
            engine::AnalyticsEventLog::kFileName));
        // A device that plays sound makes the menu's and the rifle's sounds while the splash shows.
        content::SoundBank::PrepareAhead();
    });
    app.SetSceneRegistration(content::RegisterGameScenes);
    return app.Run();
}
