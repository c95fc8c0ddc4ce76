#include "platform/adnetworks/LocalAdNetworks.h"

#include <algorithm>

#include "platform/adnetworks/AdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

AdOverlay& Overlay() {
    return Service<AdOverlay>();
}

std::shared_ptr<AdFrequencyCap> CapOf(const LocalAdNetworkConfig& config) {
    return std::make_shared<AdFrequencyCap>(config.capSeconds, config.capQuietStart);
}

// Answers a load after the configured delay: an advert, or the failure message.
void AnswerLoad(const LocalAdNetworkConfig& config, std::weak_ptr<bool> alive,
                std::function<void(bool filled)> answer) {
    // Copied out because `config` is a reference to the caller's member, which may be gone when
    // the delay ends. The roll itself is made at answer time, not when the load is asked for.
    const double fillRate = config.fillRate;
    Overlay().After(config.loadDelay, alive, [fillRate, answer] { answer(Overlay().Roll(fillRate)); });
}

// A real network can fail to put a loaded advert on screen (the app went to the background, the
// creative broke), and the advert is used up all the same. MainAdNetwork raises no event for it,
// AltAdNetwork's Show answers false and VideoAdNetwork reports Failed, as each network does.
bool ShowFails(const LocalAdNetworkConfig& config, const std::string& what) {
    // A rate of zero or less returns before Roll, so no random draw is made for networks that
    // never fail a show. Callers mark the advert used before calling this, so either outcome
    // requires a new load.
    if (config.showFailRate <= 0.0 || !Overlay().Roll(config.showFailRate)) {
        return false;
    }
    Log::Warning(what + " failed to show");
    return true;
}

// Fills in what all adverts share. The callbacks are left to the caller, which sets them before
// handing the advert to Present.
std::shared_ptr<AdPresentation> HouseAdvert(const LocalAdNetworkConfig& config, const std::string& network,
                                            AdPresentation::Kind kind) {
    auto advert = std::make_shared<AdPresentation>();
    advert->kind = kind;
    advert->network = network;
    advert->headline = config.headline;
    advert->body = config.body;
    advert->closeAfter = config.closeAfter;
    advert->rewardAt = config.rewardAt;
    return advert;
}

// Wraps a callback so it does nothing once its advert object is gone.
template <class Call>
auto WhileAlive(std::weak_ptr<bool> alive, Call call) {
    // The flag is held weakly, since a shared copy in here would keep it from ever expiring. The
    // generic arguments let one wrapper serve callbacks without parameters as well as onClosed,
    // which receives a bool.
    return [alive, call](auto... args) {
        if (!alive.expired()) {
            call(args...);
        }
    };
}

class LocalBanner final : public MainBannerView {
  public:
    LocalBanner(LocalAdNetworkConfig config, std::string unitId)
        : config_(std::move(config)), unitId_(std::move(unitId)) {}
    ~LocalBanner() override {
        // The overlay knows the banner by its serial and would otherwise keep showing it after
        // this object is gone. During shutdown the engine may already have gone, and then there is
        // no overlay to ask.
        if (Engine::Exists()) {
            Overlay().SetBannerVisible(serial(), false);
        }
    }
    void LoadAd(const MainAdRequest&) override {
        AnswerLoad(config_, alive_, [this](bool filled) {
            loaded_ = filled;
            if (filled) {
                Overlay().PrepareBanner();
                // Raised after `loaded_` is set but before Refresh, so a handler that calls Hide
                // here keeps the banner from appearing at all.
                OnAdLoaded.Raise(*this, {});
                Refresh();
            } else {
                OnAdFailedToLoad.Raise(*this, {config_.failureMessage});
            }
        });
    }
    void Show() override {
        visible_ = true;
        Refresh();
    }
    void Hide() override {
        visible_ = false;
        Refresh();
    }
    bool IsVisible() const override { return visible_; }
    const std::string& unitId() const override { return unitId_; }

  private:
    void Refresh() {
        // Both conditions must hold. Show before the answer gives true && false, so nothing
        // appears yet; when the load is filled, the same expression becomes true and the banner
        // comes up without another Show.
        Overlay().SetBannerVisible(serial(), visible_ && loaded_, config_.headline + " - play now");
    }

    LocalAdNetworkConfig config_;
    std::string unitId_;
    // Cleared when: the banner goes (it is loaded once per object).
    bool loaded_ = false;
    bool visible_ = true;  // the network shows a banner as soon as it loads, unless hidden
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LocalInterstitial final : public MainInterstitial {
  public:
    LocalInterstitial(LocalAdNetworkConfig config, std::string unitId, std::shared_ptr<AdFrequencyCap> cap)
        : config_(std::move(config)), unitId_(std::move(unitId)), cap_(std::move(cap)) {}
    void LoadAd(const MainAdRequest&) override {
        AnswerLoad(config_, alive_, [this](bool filled) {
            loaded_ = filled;
            if (filled) {
                OnAdLoaded.Raise(*this, {});
            } else {
                OnAdFailedToLoad.Raise(*this, {config_.failureMessage});
            }
        });
    }
    // Capped, the advert waits unseen: the network has nothing to show until the cap lifts.
    bool IsLoaded() const override { return loaded_ && !cap_->Capped(); }
    void Show() override {
        if (!IsLoaded()) {
            return;
        }
        loaded_ = false;
        if (ShowFails(config_, "MainAdNetwork interstitial")) {
            return;
        }
        cap_->Shown();
        auto advert = HouseAdvert(config_, "MainAdNetwork", AdPresentation::Kind::Interstitial);
        advert->onShown = WhileAlive(alive_, [this] { OnAdOpening.Raise(*this, {}); });
        advert->onClick = WhileAlive(alive_, [this] { OnAdLeavingApplication.Raise(*this, {}); });
        advert->onClosed = WhileAlive(alive_, [this](bool) { OnAdClosed.Raise(*this, {}); });
        Overlay().Present(advert);
    }
    const std::string& unitId() const override { return unitId_; }

  private:
    LocalAdNetworkConfig config_;
    std::string unitId_;
    std::shared_ptr<AdFrequencyCap> cap_;
    // Cleared when: shown (one show per load).
    bool loaded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One object serves all rewarded loads of the network, so unlike the other kinds it has to tell
// overlapping loads apart.
class LocalRewardBasedVideo final : public MainRewardBasedVideo {
  public:
    explicit LocalRewardBasedVideo(LocalAdNetworkConfig config) : config_(std::move(config)) {}
    void LoadAd(const MainAdRequest&, const std::string&) override {
        // A newer load replaces the answer of an older one still pending.
        const int load = ++loads_;
        AnswerLoad(config_, alive_, [this, load](bool filled) {
            // Two quick LoadAd calls capture 1 and 2 while `loads_` ends at 2. Answer 1 is dropped
            // without an event and answer 2 alone reports, so callers get one result for the pair.
            if (load != loads_) {
                return;
            }
            // An advert loaded earlier stays showable until this answer arrives; if the answer is
            // a miss, that advert is lost too.
            loaded_ = filled;
            if (filled) {
                OnAdLoaded.Raise(*this, {});
            } else {
                OnAdFailedToLoad.Raise(*this, {config_.failureMessage});
            }
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) {
            return;
        }
        loaded_ = false;
        if (ShowFails(config_, "MainAdNetwork rewarded video")) {
            return;
        }
        auto advert = HouseAdvert(config_, "MainAdNetwork", AdPresentation::Kind::RewardedVideo);
        // Copied into the reward callback, so the event reports the values taken when the show
        // began.
        const MainAdReward reward{config_.rewardType, config_.rewardAmount};
        advert->onShown = WhileAlive(alive_, [this] {
            OnAdOpening.Raise(*this, {});
            OnAdStarted.Raise(*this, {});
        });
        advert->onRewardPoint = WhileAlive(alive_, [this, reward] { OnAdRewarded.Raise(*this, reward); });
        advert->onClick = WhileAlive(alive_, [this] { OnAdLeavingApplication.Raise(*this, {}); });
        // Raised whether or not the reward was earned, and its arguments do not say which. A
        // handler that needs to know has to remember whether OnAdRewarded came first.
        advert->onClosed = WhileAlive(alive_, [this](bool) { OnAdClosed.Raise(*this, {}); });
        Overlay().Present(advert);
    }

  private:
    LocalAdNetworkConfig config_;
    // Cleared when: shown (one show per load).
    bool loaded_ = false;
    int loads_ = 0;  // loads asked for in this run; only the latest one's answer counts
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The AltAdNetwork's two advert kinds load and show alike; a rewarded one also reports its reward point.
template <class Base, AdPresentation::Kind kKind>
class LocalAltAd final : public Base {
  public:
    // `cap`: the network's, for its full-screen adverts; null for a rewarded one, never capped.
    LocalAltAd(LocalAdNetworkConfig config, std::string placementId, std::shared_ptr<AdFrequencyCap> cap)
        : Base(std::move(placementId)), config_(std::move(config)), cap_(std::move(cap)) {}
    void LoadAd() override {
        AnswerLoad(config_, alive_, [this](bool filled) {
            valid_ = filled;
            if (filled) {
                this->PostDidLoad();
            } else {
                this->PostDidFail(config_.failureMessage);
            }
        });
    }
    bool IsValid() const override { return valid_ && !(cap_ && cap_->Capped()); }
    bool Show() override {
        if (!IsValid()) {
            return false;
        }
        valid_ = false;
        if (ShowFails(config_, "AltAdNetwork advert")) {
            return false;
        }
        if (cap_) {
            cap_->Shown();
        }
        auto advert = HouseAdvert(config_, "AltAdNetwork", kKind);
        advert->onShown = WhileAlive(alive_, [this] { this->PostWillLogImpression(); });
        if constexpr (kKind == AdPresentation::Kind::RewardedVideo) {
            advert->onRewardPoint = WhileAlive(alive_, [this] { this->PostDidSucceed(); });
        }
        advert->onClick = WhileAlive(alive_, [this] { this->PostDidClick(); });
        advert->onClosed = WhileAlive(alive_, [this](bool) {
            this->PostDidClose();
            this->PostActivityDestroyed();
        });
        Overlay().Present(advert);
        return true;
    }

  private:
    LocalAdNetworkConfig config_;
    std::shared_ptr<AdFrequencyCap> cap_;
    // Cleared when: shown (one show per load).
    bool valid_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using LocalAltInterstitial = LocalAltAd<AltInterstitialAd, AdPresentation::Kind::Interstitial>;
using LocalAltRewardedVideo = LocalAltAd<AltRewardedVideoAd, AdPresentation::Kind::RewardedVideo>;

}  // namespace

// ---- MainAdNetwork ----

LocalMainAdNetwork::LocalMainAdNetwork(LocalAdNetworkConfig config)
    : config_(std::move(config)),
      cap_(CapOf(config_)),
      rewardBasedVideo_(std::make_unique<LocalRewardBasedVideo>(config_)) {}

LocalMainAdNetwork::~LocalMainAdNetwork() = default;

void LocalMainAdNetwork::Initialize(const std::string& appId) {
    appId_ = appId;
}

std::unique_ptr<MainBannerView> LocalMainAdNetwork::CreateBanner(const std::string& unitId, MainAdSize,
                                                                 MainAdPosition) {
    // The advert receives its own copy of the settings and no pointer to the network, so it may
    // outlive the network. Size and position are not passed on.
    return std::make_unique<LocalBanner>(config_, unitId);
}

std::unique_ptr<MainInterstitial> LocalMainAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<LocalInterstitial>(config_, unitId, cap_);
}

MainRewardBasedVideo& LocalMainAdNetwork::RewardBasedVideo() {
    // The same object on each call, owned by the network, so the reference is valid only while the
    // network exists.
    return *rewardBasedVideo_;
}

// ---- AltAdNetwork ----

LocalAltAdNetwork::LocalAltAdNetwork(LocalAdNetworkConfig config)
    : config_(std::move(config)), cap_(CapOf(config_)) {}

std::unique_ptr<AltInterstitialAd> LocalAltAdNetwork::CreateInterstitial(const std::string& placementId) {
    return std::make_unique<LocalAltInterstitial>(config_, placementId, cap_);
}

std::unique_ptr<AltRewardedVideoAd> LocalAltAdNetwork::CreateRewardedVideo(const std::string& placementId) {
    return std::make_unique<LocalAltRewardedVideo>(config_, placementId, nullptr);
}

// ---- VideoAdNetwork ----

LocalVideoAdNetwork::LocalVideoAdNetwork(LocalAdNetworkConfig config, std::map<std::string, bool> placements)
    : config_(std::move(config)),
      cap_(config_.capSeconds, config_.capQuietStart),
      rewarded_(std::move(placements)) {
    for (const auto& [placement, rewarded] : rewarded_) {
        Load(placement);
    }
}

void LocalVideoAdNetwork::Load(const std::string& placementId) {
    // Until the answer arrives the placement reads as not ready, and a Show in that time reports
    // Failed.
    ready_[placementId] = false;
    AnswerLoad(config_, alive_, [this, placementId](bool filled) { Answered(placementId, filled); });
}

void LocalVideoAdNetwork::Answered(const std::string& placementId, bool filled) {
    ready_[placementId] = filled;
    if (filled) {
        // The next run of misses starts again from the shortest wait.
        misses_[placementId] = 0;
        return;
    }
    // One miss must not leave the placement empty for the rest of the run.
    const double delay = RetryDelay(config_, ++misses_[placementId]);
    // The lambda takes its own copy of the identifier, since the reference passed in belongs to
    // the answer that is now ending. A further miss comes back here, so the retries go on until a
    // load is filled.
    Overlay().After(delay, alive_, [this, placementId] { Load(placementId); });
}

// With a first wait of 5 and a cap of 120, misses 1 to 6 give 5, 10, 20, 40, 80 and 120: the sixth
// doubles to 160 and is cut back. The loop stops once the cap is reached, so a long run of misses
// neither overflows nor takes longer. A negative first wait counts as 0, and a cap below the first
// wait is raised to it.
double LocalVideoAdNetwork::RetryDelay(const LocalAdNetworkConfig& config, int misses) {
    const double first = std::max(config.retryDelay, 0.0);
    const double cap = std::max(config.maxRetryDelay, first);
    double delay = first;
    for (int i = 1; i < misses && delay < cap; ++i) {
        delay *= 2.0;
    }
    return std::min(delay, cap);
}

bool LocalVideoAdNetwork::IsReady(const std::string& placementId) const {
    // Uses find because the method is const and because asking about an unknown placement must not
    // add it; such a placement is simply not ready.
    auto found = ready_.find(placementId);
    return found != ready_.end() && found->second;
}

bool LocalVideoAdNetwork::IsRewarded(const std::string& placementId) const {
    auto found = rewarded_.find(placementId);
    return found != rewarded_.end() && found->second;
}

void LocalVideoAdNetwork::Show(const std::string& placementId, const ShowOptions& options) {
    // The plain placement's readiness also tells the game the network has videos at all (its
    // rewarded offers ask it), so the cap holds a plain advert back at the show: it stays loaded.
    const bool held = !IsRewarded(placementId) && cap_.Capped();
    if (!IsReady(placementId) || held) {
        if (options.resultCallback) {
            options.resultCallback(ShowResult::Failed);
        }
        return;
    }
    ready_[placementId] = false;
    if (ShowFails(config_, "VideoAdNetwork advert")) {
        Load(placementId);
        if (options.resultCallback) {
            options.resultCallback(ShowResult::Failed);
        }
        return;
    }
    const bool rewarded = IsRewarded(placementId);
    if (!rewarded) {
        cap_.Shown();
    }
    auto advert =
        HouseAdvert(config_, "VideoAdNetwork",
                    rewarded ? AdPresentation::Kind::RewardedVideo : AdPresentation::Kind::Interstitial);
    auto callback = options.resultCallback;
    std::weak_ptr<bool> alive = alive_;
    advert->onClosed = [this, alive, callback, placementId, rewarded](bool rewardReached) {
        if (!alive.expired()) {
            Load(placementId);
        }
        if (callback) {
            // A plain advert watched until it could be closed counts as finished.
            callback(!rewarded || rewardReached ? ShowResult::Finished : ShowResult::Skipped);
        }
    };
    Overlay().Present(advert);
}

}  // namespace engine
