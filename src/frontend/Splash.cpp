#include "frontend/Splash.h"

#include <string>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"

namespace {

using Prefs = PlayerPrefsManager;

constexpr int kRelevantAds = 0;
constexpr int kLessRelevantAds = 1;
// The load reports this, exactly, while it waits for permission to activate.
constexpr float kReadyToActivate = 0.9f;

}  // namespace

void Splash::OnFirstActive() {
    StartUpSequence();
}

void Splash::StartUpSequence() {
    engine::GameClock::speed = 1.0;
    if (deleteAllWhenStart) {
        Prefs::DeleteAllData();
    }
    engine::Device::Current().SetSleepTimeout(engine::Device::kNeverSleep);
    if (Prefs::GetFirstRun() == 0) {
        WriteFirstRunValues();
    }
    GDPRDone();
    Prefs::SetNext(0);
}

void Splash::WriteFirstRunValues() {
    Prefs::SetFirstRun(Prefs::Yes);
    Prefs::SetAmbientSound(Prefs::Yes);
    Prefs::SetAmbientMusic(Prefs::Yes);
    Prefs::SetQuality(0);
    Prefs::SetIsGDPRSet(Prefs::Yes);
    Prefs::SetGDPRValue(kRelevantAds);
    Prefs::SetPlayerName(kDefaultPlayerName);
    Prefs::SetIsPlayerNameSet(1);
    Prefs::SetLevelsOfStory_One(1);
    Prefs::SetLevelsOfStory_Two(1);
    Prefs::SetSMap(1);
    Prefs::SetUnlockPlayer(0, Prefs::Yes);
    Prefs::SetCurrentlySelectedPlayer(0);
    Prefs::SetSensitivity(5.0f);
    Prefs::SetEnergy(10);
    Prefs::SetTutorials(3);
    Prefs::SetLastChestOpen(std::to_string(engine::LocalClock::Now()));
    Prefs::SetCash(startingScore);
}

void Splash::GDPRDone() {
    if (gdprPanel) {
        gdprPanel->SetActive(false);
    }
    // Each made object keeps itself across scenes; a copy made while one lives removes itself.
    if (adManagerObject) {
        engine::Spawn(adManagerObject);
    }
    if (playServices) {
        engine::Spawn(playServices);
    }
    if (loadingScreen) {
        loadingScreen->SetActive(true);
    }
    StartRoutine(Method());
}

void Splash::SeeReleventAds() {
    Prefs::SetGDPRValue(kRelevantAds);
    Prefs::SetIsGDPRSet(Prefs::Yes);
    GDPRDone();
}

void Splash::SeeLessReleventAds() {
    Prefs::SetGDPRValue(kLessRelevantAds);
    Prefs::SetIsGDPRSet(Prefs::Yes);
    GDPRDone();
}

engine::Routine Splash::Method() {
    if (loadingRadial) {
        loadingRadial->SetFillAmount(0.0f);
    }
    if (loadingText) {
        loadingText->SetText("");
    }
    if (loadingScreen) {
        loadingScreen->SetActive(true);
    }
    co_await engine::Wait{static_cast<double>(startDelay)};
    StartRoutine(LoadTheLevel(engine::ActiveSceneIndex() + 1));
}

engine::Routine Splash::LoadTheLevel(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= engine::SceneCountInBuild()) {
        // A build with no scene after this one has nothing to load; the engine would never finish it.
        engine::Log::Error("start-up has no scene to load at build index " + std::to_string(buildIndex));
        co_return;
    }
    ao = engine::LoadSceneAsync(buildIndex);
    while (!ao->isDone) {
        const float progress = ao->progress;
        ShowProgress(progress, static_cast<int>(progress * 100.0f));
        if (progress == kReadyToActivate) {
            ShowProgress(1.0f, 100);
            ao->allowActivation = true;
        }
        co_await engine::NextFrame{};
    }
}

void Splash::ShowProgress(float fill, int percent) {
    if (loadingRadial) {
        loadingRadial->SetFillAmount(fill);
    }
    if (loadingText) {
        loadingText->SetText(std::to_string(percent) + " %");
    }
}
