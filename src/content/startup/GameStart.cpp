#include "content/startup/GameStart.h"

#include <filesystem>
#include <memory>

#include "combat/ProtectedCharacter.h"
#include "content/characters/LookWorn.h"
#include "content/rifles/RifleModels.h"
#include "content/sounds/SoundBank.h"
#include "content/startup/GameScenes.h"
#include "frontend/LinksConfig.h"
#include "frontend/Splash.h"
#include "menus/RifleStats.h"
#include "mission/GameStateManager.h"
#include "missions/MissionCatalog.h"
#include "missions/TargetLookCheck.h"
#include "missions/TargetSizeCheck.h"
#include "platform/analytics/AnalyticsEventLog.h"
#include "platform/app/App.h"
#include "platform/app/Platform.h"
#include "platform/automation/AimStep.h"
#include "platform/automation/HoldSteps.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchInput.h"
#include "platform/weaponkit/BulletCamera.h"
#include "platform/weaponkit/HitZone.h"
#include "profile/GameData.h"
#include "profile/PictureSettings.h"
#include "profile/SoundSettings.h"

namespace content {

void CheckShippedData() {
    MissionCatalog::CheckShipped();
    // A mission whose targets the campaign's rifles cannot make big enough to aim at is refused too.
    TargetSizeCheck::Check(*MissionCatalog::Shipped(), *GameData::Shipped(), RifleModels::Optics(),
                           MissionCatalog::ShippedPath().string());
    // So is one where a target could be taken for someone else, or his briefing does not say how he looks.
    TargetLookCheck::Check(*MissionCatalog::Shipped(), *GameData::Shipped(), LookWorn::Wardrobe(),
                           MissionCatalog::ShippedPath().string());
    RifleStats::Shipped();
    LinksConfig::Load(LinksConfig::ShippedPath());
}

void SetUpGame(engine::App& app) {
    app.SetAudioDeviceFactory([] { return engine::platform::OpenAudioDevice(); });
    app.SetWindowFactory([](const engine::AppOptions&) { return engine::platform::MakeWindow(); });
    // A player who leaves (hides the browser tab) finds the mission paused on return.
    app.OnFocusChanged([](bool focused) {
        if (!focused && GameStateManager::instance && GameStateManager::isGameRunning) {
            GameStateManager::instance->PauseOnFocusLoss();
        }
    });
    app.OnStarted([](engine::App& started) {
        engine::BulletCamera::playIsLive = [] { return GameStateManager::isGameRunning; };
        engine::TouchInput::playHeld = GameStateManager::ScreenOverPlay;
        // Hitting someone the mission must protect is a mistake, not a shot to replay in slow motion.
        engine::BulletCamera::worthFollowing = [](const engine::HitZone& zone) {
            return ProtectedCharacter::Of(zone) == nullptr;
        };
        Splash::launchStartDelay = started.options().startDelay;
        engine::AddAimStep(started.script());
        engine::AddHoldSteps(started.script());
        // The stored picture from the first frame on, and whatever either settings screen changes
        // from the next frame on.
        PictureSettings::Apply();
        engine::Engine::Get().AddListener(engine::FramePhase::FrameStart, PictureSettings::Apply);
        SoundSettings::Apply();
        engine::Engine::Get().AddListener(engine::FramePhase::FrameStart, SoundSettings::Apply);
        engine::Service<engine::Analytics>().Install(std::make_unique<engine::AnalyticsEventLog>(
            std::filesystem::path(engine::App::ProfileDirectory(started.options())) /
            engine::AnalyticsEventLog::kFileName));
        // A device that plays sound makes the menu's and the rifle's sounds while the splash shows.
        SoundBank::PrepareAhead();
    });
    app.SetSceneRegistration(RegisterGameScenes);
}

}  // namespace content
