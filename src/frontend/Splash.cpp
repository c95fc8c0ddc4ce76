#include "frontend/Splash.h"

#include <algorithm>

#include <string>
#include <vector>

#include "combat/SenstivitySettings.h"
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
    startDelay = launchStartDelay.value_or(startDelay);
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
    } else {
        RepairProfile();
    }
    GDPRDone();
    Prefs::SetNext(0);
}

std::vector<Splash::FirstRunValue> Splash::FirstRunValues() const {
    const int startingCash = startingScore;
    return {
        {std::string(Prefs::AmbientSoundPref), [] { Prefs::SetAmbientSound(Prefs::Yes); }},
        {std::string(Prefs::AmbientMusicPref), [] { Prefs::SetAmbientMusic(Prefs::Yes); }},
        {std::string(Prefs::QualityPref), [] { Prefs::SetQuality(0); }},
        {std::string(Prefs::IsGDPRSetPref), [] { Prefs::SetIsGDPRSet(Prefs::Yes); }},
        {std::string(Prefs::GDPRValuePref), [] { Prefs::SetGDPRValue(kRelevantAds); }},
        {std::string(Prefs::PlayerNamePref), [] { Prefs::SetPlayerName(kDefaultPlayerName); }},
        {std::string(Prefs::IsPlayerNameSetPref), [] { Prefs::SetIsPlayerNameSet(1); }},
        {std::string(Prefs::LevelsOfStory_OnePref), [] { Prefs::SetLevelsOfStory_One(1); }},
        {std::string(Prefs::LevelsOfStory_TwoPref), [] { Prefs::SetLevelsOfStory_Two(1); }},
        {std::string(Prefs::MapPref), [] { Prefs::SetSMap(1); }},
        {Prefs::UnlockPlayerKey(0), [] { Prefs::SetUnlockPlayer(0, Prefs::Yes); }},
        {std::string(Prefs::CurrentlySelectedPlayerPref), [] { Prefs::SetCurrentlySelectedPlayer(0); }},
        {std::string(Prefs::SensitivityPref), [] { Prefs::SetSensitivity(kFirstRunSensitivity); }},
        {std::string(Prefs::EnergyPref), [] { Prefs::SetEnergy(10); }},
        {std::string(Prefs::TutorialPref), [] { Prefs::SetTutorials(3); }},
        {std::string(Prefs::LastChestOpenPref),
         [] { Prefs::SetLastChestOpen(std::to_string(engine::LocalClock::Now())); }},
        {std::string(Prefs::CashPref), [startingCash] { Prefs::SetCash(startingCash); }},
    };
}

void Splash::WriteFirstRunValues() {
    // One write, with the marker last: a launch killed or starved of disk half-way leaves either
    // the whole first-run profile or none of it, and then the next launch starts it again.
    Prefs::WriteTogether([this] {
        for (const FirstRunValue& value : FirstRunValues()) {
            value.write();
        }
        Prefs::SetFirstRun(Prefs::Yes);
    });
}

void Splash::RepairProfile() {
    // A profile that lost some of its first values (an older build wrote them one by one and could
    // be killed in between), or holds values that lock the game out, is mended at every launch:
    // the first mission always open, a story that exists, and a view that turns.
    Prefs::WriteTogether([this] {
        for (const FirstRunValue& value : FirstRunValues()) {
            if (!Prefs::HasValue(value.key)) {
                value.write();
            }
        }
        if (Prefs::GetLevelsOfStory_One() < 1) {
            Prefs::SetLevelsOfStory_One(1);
        }
        // Any story other than the two there are (text, a float, 0, 3...) would leave mission
        // selection on a story with no missions.
        if (Prefs::GetMap() != 1 && Prefs::GetMap() != 2) {
            Prefs::SetSMap(1);
        }
        if (SenstivitySettings::Usable(Prefs::GetSensitivity()) != Prefs::GetSensitivity()) {
            Prefs::SetSensitivity(kFirstRunSensitivity);
        }
    });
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
    // The wait is part of starting up: the ring shows it passing, then the load's own progress, so it
    // never sits empty for seconds and then jumps.
    const double start = engine::GameClock::now;
    const double delay = static_cast<double>(startDelay);
    while (engine::GameClock::now - start < delay) {
        ShowStartUp(static_cast<float>((engine::GameClock::now - start) / delay) * kWaitShare);
        co_await engine::NextFrame{};
    }
    StartRoutine(LoadTheLevel(engine::ActiveSceneIndex() + 1));
}

void Splash::ShowStartUp(float fill) {
    ShowProgress(fill, static_cast<int>(fill * 100.0f));
}

engine::Routine Splash::LoadTheLevel(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= engine::SceneCountInBuild()) {
        // A build with no scene after this one has nothing to load; the engine would never finish it.
        engine::Log::Error("start-up has no scene to load at build index " + std::to_string(buildIndex));
        co_return;
    }
    ao = engine::LoadSceneAsync(buildIndex);
    const float waited = startDelay > 0 ? kWaitShare : 0.0f;
    while (!ao->isDone) {
        const float progress = ao->progress;
        ShowStartUp(waited + (1.0f - waited) * std::min(progress / kReadyToActivate, 1.0f));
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
