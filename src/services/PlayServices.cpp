/*
 * Signs the player in to the game-services platform, sends achievement progress and scores, and
 * opens the platform's screens. PlayServicesTemplate reads the configuration, adds the component
 * and gives it its identifiers; the first component to become active takes `instance`, and its
 * OnStart prepares the platform before signing in. Sign-in answers arrive through callbacks, which
 * hold a Ref and check it before use. The start-up sign-in may also fill in the player's name,
 * while the one with a purpose only opens a screen.
 */
#include "services/PlayServices.h"

#include <exception>

#include "platform/app/Platform.h"
#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/gameservices/GameServicesPlatform.h"
#include "platform/gameservices/GameServicesStore.h"
#include "profile/PlayerNameWatchers.h"
#include "profile/PlayerPrefsManager.h"
#include "services/ServicesConfig.h"

using engine::Log;

engine::Ref<PlayServices> PlayServices::instance;

namespace {
// Clears the static reference at each app start, so a new run does not take a facade of the last
// one for the live one and treat its own as a duplicate.
engine::AppStatics::OnAppStart resetPlayServices{[] { PlayServices::instance = nullptr; }};
}  // namespace

engine::GameServicesPlatform& PlayServices::platform() const {
    return engine::Service<engine::GameServices>().platform();
}

void PlayServices::OnFirstActive() {
    // The first facade keeps `instance`. A later one marks itself before asking for its node to be
    // destroyed, so that OnStart, should it still run, neither configures the platform nor signs
    // in again.
    if (instance && instance.get() != this) {
        isDuplicate_ = true;
        SetEnabled(false);
        engine::Destroy(node());
        return;
    }
    if (!node().parent()) {
        engine::KeepAcrossScenes(node());
    }
    instance = this;
}

void PlayServices::OnStart() {
    if (isDuplicate_) {
        return;
    }
    // Sign-in asks the platform for its state, so the platform is configured and activated first.
    Initialization();
    SignIn();
}

void PlayServices::Initialization() {
    engine::GameServicesPlatform& services = platform();
    services.Configure();
    services.SetDebugLogging(false);
    services.Activate();
}

void PlayServices::SignIn() {
    // A player who is already signed in is left as is: neither the name nor the login achievement
    // is handled again on this path.
    if (platform().IsAuthenticated()) {
        Log::Info("Already Authenticated.............");
        return;
    }
    // The answer may come after this component is gone. The callback therefore captures a Ref
    // instead of `this`, and does nothing when it turns out empty.
    engine::Ref<PlayServices> self(this);
    platform().Authenticate([self](bool success) {
        PlayServices* services = self.get();
        if (!services) {
            return;
        }
        if (!success) {
            Log::Info("Error in Login");
            return;
        }
        services->TakeDisplayNameIfUnset();
        services->Achivement_Login(100);
        Log::Info("Login Successfully");
    });
}

// Takes the account's name only while the player has not set one. The name is stored before the
// announcement, so a refresh that reads the profile finds the new one; the flag then makes later
// sign-ins leave the name alone.
void PlayServices::TakeDisplayNameIfUnset() {
    const std::string accountName = platform().DisplayName();
    // An account without a name leaves the player unnamed, so the name hint still invites a choice.
    if (PlayerPrefsManager::GetIsPlayerNameSet() == PlayerPrefsManager::Yes || accountName.empty()) {
        return;
    }
    PlayerPrefsManager::SetPlayerName(accountName);
    PlayerNameWatchers::AnnounceNameChanged();
    PlayerPrefsManager::SetIsPlayerNameSet(PlayerPrefsManager::Yes);
}

// Opens the requested screen at once when signed in, otherwise after a successful sign-in. A
// failed one is only logged and no screen opens. Unlike the start-up sign-in, this neither takes
// the account name nor reports the login achievement.
void PlayServices::SignIn(SignPurpose purpose) {
    if (platform().IsAuthenticated()) {
        OpenScreenFor(purpose);
        return;
    }
    engine::Ref<PlayServices> self(this);
    platform().Authenticate([self, purpose](bool success) {
        PlayServices* services = self.get();
        if (!services) {
            return;
        }
        if (!success) {
            Log::Info("Error in Login");
            return;
        }
        services->OpenScreenFor(purpose);
    });
}

void PlayServices::OpenScreenFor(SignPurpose purpose) {
    if (purpose == SignPurpose::Leaderboard) {
        platform().ShowLeaderboardUI();
    } else {
        platform().ShowAchievementsUI();
    }
}

void PlayServices::ReportAchievement(const std::string& id, double progress) {
    platform().ReportProgress(id, progress, [](bool) {});
}

// The catch covers what the call itself throws; a refusal reported through the callback is ignored
// by the empty handler.
void PlayServices::ReportScore(const std::string& id, int64_t score) {
    try {
        platform().ReportScore(id, score, [](bool) {});
    } catch (const std::exception&) {
        // A leaderboard the platform cannot take a score for costs the player nothing.
    }
}

void PlayServices::Achivement_Login(double progress) {
    ReportAchievement(loginId, progress);
}
void PlayServices::Achivement_Collector(double progress) {
    ReportAchievement(collectorId, progress);
}
void PlayServices::Achivement_TheHunter(double progress) {
    ReportAchievement(theHunterId, progress);
}
void PlayServices::Achivement_TheExecutioner(double progress) {
    ReportAchievement(theExecutionerId, progress);
}
void PlayServices::Achivement_BloodThrust(double progress) {
    ReportAchievement(bloodThrustId, progress);
}
void PlayServices::Leaderboard_HeadShots(int64_t score) {
    ReportScore(headShotsId, score);
}
void PlayServices::Leaderboard_MaxScore(int64_t score) {
    ReportScore(maxScoreId, score);
}

// The purpose travels with the sign-in, so the screen the player asked for is the one that opens
// afterwards.
void PlayServices::ShowAchievementUI() {
    if (platform().IsAuthenticated()) {
        platform().ShowAchievementsUI();
    } else {
        SignIn(SignPurpose::Achivement);
    }
}

void PlayServices::ShowLeaderboardUI() {
    if (platform().IsAuthenticated()) {
        platform().ShowLeaderboardUI();
    } else {
        SignIn(SignPurpose::Leaderboard);
    }
}

engine::Template PlayServicesTemplate() {
    return engine::Template{
        "PlayServices", [](engine::Node& root) {
            ServicesConfig config;
            try {
                config = ServicesConfig::Load(ServicesConfig::ShippedPath());
            } catch (const ServicesConfigError& error) {
                // Game services are optional: without the facade nobody signs in, nothing is
                // reported, and the achievements and leaderboards buttons do nothing.
                engine::Log::Error(
                    std::string("Game services configuration refused, game services are off: ") +
                    error.what());
                // Returning here leaves the node without the component, so `instance` is not set
                // by it.
                return;
            }
            // Asked before the facade is added: it may take the instance as it is.
            const bool first = !PlayServices::instance;
            PlayServices& services = root.AddComponent<PlayServices>();
            config.ApplyTo(services);
            // Only the first facade sets up the local backend; a duplicate spawned later must not
            // reconfigure the one in use.
            if (first) {
                config.localBackend.storePath = ServicesConfig::StorePathBesideProfile(config.storeFile);
                // An empty path means there is no profile folder on disk to put the store in, so a
                // keeper from the platform is used instead.
                if (config.localBackend.storePath.empty()) {
                    config.localBackend.keeper = engine::platform::OpenGameServicesKeeper();
                }
                engine::Service<engine::GameServices>().ConfigureLocal(config.localBackend);
            }
        }};
}
