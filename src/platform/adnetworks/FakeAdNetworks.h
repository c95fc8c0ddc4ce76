/*
 * Stands in for the three advert networks with doubles that record what they are asked and answer
 * when a test calls them. A Create call adds a slot to the network's journal and hands it to the
 * new object, which writes its address there and nulls it when destroyed, so a test can reach an
 * advert that its owner holds. MainAdNetwork doubles raise events inside the test's call, while
 * AltAdNetwork doubles queue theirs, so those need Register and the node's next Update before a
 * handler runs. The video double makes no objects and keeps each show's options, callback
 * included, for the test to end.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/adnetworks/AltAdNetwork.h"
#include "platform/adnetworks/MainAdNetwork.h"
#include "platform/adnetworks/VideoAdNetwork.h"

namespace engine {

// Test doubles of the three advert networks: every load, show and result waits
// for the test to decide it. Each network keeps a journal of the objects it made
// (pointers that read null once the owner released the object).

class FakeMainAdNetwork;

// Loading and visibility are independent here: FinishLoad raises its event without touching
// `visible`, which starts true and follows Show and Hide alone.
class FakeMainBannerView final : public MainBannerView {
  public:
    // The slot is shared with the network's journal, so it outlives this object and can still be
    // read, as null, after the release.
    FakeMainBannerView(std::shared_ptr<FakeMainBannerView*> slot, std::string unitId)
        : slot_(std::move(slot)), unitId_(std::move(unitId)) {
        *slot_ = this;
    }
    ~FakeMainBannerView() override { *slot_ = nullptr; }
    void LoadAd(const MainAdRequest& request) override { requests.push_back(request); }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    const std::string& unitId() const override { return unitId_; }

    void FinishLoad() { OnAdLoaded.Raise(*this, {}); }
    void FailLoad(const std::string& message) { OnAdFailedToLoad.Raise(*this, {message}); }

    std::vector<MainAdRequest> requests;
    bool visible = true;

  private:
    std::shared_ptr<FakeMainBannerView*> slot_;
    std::string unitId_;
};

class FakeMainInterstitial final : public MainInterstitial {
  public:
    FakeMainInterstitial(std::shared_ptr<FakeMainInterstitial*> slot, std::string unitId)
        : slot_(std::move(slot)), unitId_(std::move(unitId)) {
        *slot_ = this;
    }
    ~FakeMainInterstitial() override { *slot_ = nullptr; }
    void LoadAd(const MainAdRequest& request) override { requests.push_back(request); }
    bool IsLoaded() const override { return loaded; }
    // Without a loaded advert this changes nothing and raises nothing, so `shows` counts just the
    // calls that had an advert to show.
    void Show() override {
        if (loaded) {
            // Cleared before the event, so a handler that asks IsLoaded while the advert opens
            // already gets false.
            loaded = false;
            ++shows;
            OnAdOpening.Raise(*this, {});
        }
    }
    const std::string& unitId() const override { return unitId_; }

    void FinishLoad() {
        // Set before the event, so a handler can call Show from inside OnAdLoaded.
        loaded = true;
        OnAdLoaded.Raise(*this, {});
    }
    // Leaves `loaded` as it was: failing a second load does not take away an advert that an
    // earlier FinishLoad provided.
    void FailLoad(const std::string& message) { OnAdFailedToLoad.Raise(*this, {message}); }
    void Close() { OnAdClosed.Raise(*this, {}); }

    std::vector<MainAdRequest> requests;
    bool loaded = false;
    int shows = 0;

  private:
    std::shared_ptr<FakeMainInterstitial*> slot_;
    std::string unitId_;
};

// Needs no slot, because the network holds this object by value and both live equally long.
class FakeMainRewardBasedVideo final : public MainRewardBasedVideo {
  public:
    // The unit identifier is stored with each request because it comes with the load, not at
    // construction as for banners and interstitials.
    struct Load {
        MainAdRequest request;
        std::string unitId;
    };
    void LoadAd(const MainAdRequest& request, const std::string& unitId) override {
        loads.push_back({request, unitId});
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        if (loaded) {
            loaded = false;
            ++shows;
            OnAdOpening.Raise(*this, {});
            OnAdStarted.Raise(*this, {});
        }
    }

    void FinishLoad() {
        loaded = true;
        OnAdLoaded.Raise(*this, {});
    }
    void FailLoad(const std::string& message) { OnAdFailedToLoad.Raise(*this, {message}); }
    // Separate from Close, so a test can close without a reward or choose which comes first.
    // Reward() without arguments reports 100.0 of "coins".
    void Reward(const std::string& type = "coins", double amount = 100.0) {
        OnAdRewarded.Raise(*this, {type, amount});
    }
    void Close() { OnAdClosed.Raise(*this, {}); }

    std::vector<Load> loads;
    bool loaded = false;
    int shows = 0;
};

class FakeMainAdNetwork final : public MainAdNetwork {
  public:
    void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
    std::unique_ptr<MainBannerView> CreateBanner(const std::string& unitId, MainAdSize size,
                                                 MainAdPosition position) override {
        // These two vectors and `banners` grow together, so one index describes the same
        // CreateBanner call in all three.
        bannerSizes.push_back(size);
        bannerPositions.push_back(position);
        banners.push_back(std::make_shared<FakeMainBannerView*>(nullptr));
        return std::make_unique<FakeMainBannerView>(banners.back(), unitId);
    }
    std::unique_ptr<MainInterstitial> CreateInterstitial(const std::string& unitId) override {
        interstitials.push_back(std::make_shared<FakeMainInterstitial*>(nullptr));
        return std::make_unique<FakeMainInterstitial>(interstitials.back(), unitId);
    }
    MainRewardBasedVideo& RewardBasedVideo() override { return video; }

    // Looks at the newest banner alone: with A and then B made and B released, this returns null
    // even while A lives.
    FakeMainBannerView* banner() const { return banners.empty() ? nullptr : *banners.back(); }
    FakeMainInterstitial* interstitial() const {
        return interstitials.empty() ? nullptr : *interstitials.back();
    }

    std::vector<std::string> initializedWith;
    std::vector<MainAdSize> bannerSizes;
    std::vector<MainAdPosition> bannerPositions;
    // Every object made, in order; each reads null once released.
    std::vector<std::shared_ptr<FakeMainBannerView*>> banners;
    std::vector<std::shared_ptr<FakeMainInterstitial*>> interstitials;
    FakeMainRewardBasedVideo video;
};

// One body serves both AltAdNetwork advert kinds. The Post methods are called through `this->`
// because Base is a template parameter and an unqualified call would not be looked up in it.
template <class Base>
class FakeAltAd final : public Base {
  public:
    FakeAltAd(std::shared_ptr<FakeAltAd*> slot, std::shared_ptr<int> showCount, std::string placementId)
        : Base(std::move(placementId)), slot_(std::move(slot)), showCount_(std::move(showCount)) {
        *slot_ = this;
    }
    ~FakeAltAd() override { *slot_ = nullptr; }
    void LoadAd() override { ++loads; }
    bool IsValid() const override { return valid; }
    bool Show() override {
        if (!valid) {
            return false;
        }
        valid = false;
        ++shows;
        // `shows` goes away with the advert; this counter is shared with the network and keeps the
        // total.
        ++*showCount_;
        return true;
    }

    // The network's answers; callbacks arrive in the registered node's next Update.
    void FinishLoad() {
        // IsValid turns true at once, before the queued load callback has reached its handler.
        valid = true;
        this->PostDidLoad();
    }
    void FailLoad(const std::string& error) { this->PostDidFail(error); }
    void Close() { this->PostDidClose(); }
    void DestroyActivity() { this->PostActivityDestroyed(); }

    int loads = 0;
    int shows = 0;
    bool valid = false;

  private:
    std::shared_ptr<FakeAltAd*> slot_;
    std::shared_ptr<int> showCount_;
};

using FakeAltInterstitialAd = FakeAltAd<AltInterstitialAd>;
using FakeAltRewardedVideoAd = FakeAltAd<AltRewardedVideoAd>;

class FakeAltAdNetwork final : public AltAdNetwork {
  public:
    std::unique_ptr<AltInterstitialAd> CreateInterstitial(const std::string& placementId) override {
        interstitials.push_back(std::make_shared<FakeAltInterstitialAd*>(nullptr));
        // Each interstitial gets the same counter, so two adverts shown once each and then
        // released still leave 2 in it.
        return std::make_unique<FakeAltInterstitialAd>(interstitials.back(), interstitialShows, placementId);
    }
    std::unique_ptr<AltRewardedVideoAd> CreateRewardedVideo(const std::string& placementId) override {
        rewardedVideos.push_back(std::make_shared<FakeAltRewardedVideoAd*>(nullptr));
        return std::make_unique<FakeAltRewardedVideoAd>(rewardedVideos.back(), rewardedVideoShows,
                                                        placementId);
    }

    FakeAltInterstitialAd* interstitial() const {
        return interstitials.empty() ? nullptr : *interstitials.back();
    }
    FakeAltRewardedVideoAd* rewardedVideo() const {
        return rewardedVideos.empty() ? nullptr : *rewardedVideos.back();
    }
    std::vector<std::shared_ptr<FakeAltInterstitialAd*>> interstitials;
    std::vector<std::shared_ptr<FakeAltRewardedVideoAd*>> rewardedVideos;
    // Shows over every object made, released ones included.
    std::shared_ptr<int> interstitialShows = std::make_shared<int>(0);
    std::shared_ptr<int> rewardedVideoShows = std::make_shared<int>(0);
};

// Readiness and shows are not linked: Show records a call even for a placement that is not ready,
// and it leaves `readyPlacements` unchanged. Tests that need the placement used up must call
// SetReady themselves.
class FakeVideoAdNetwork final : public VideoAdNetwork {
  public:
    struct Show {
        std::string placementId;
        ShowOptions options;
    };
    bool IsReady(const std::string& placementId) const override {
        for (const auto& ready : readyPlacements) {
            if (ready == placementId) {
                return true;
            }
        }
        return false;
    }
    void Show(const std::string& placementId, const ShowOptions& options) override {
        shows.push_back({placementId, options});
    }

    // Replaces the whole list rather than adding to it, so an empty list makes every placement
    // unready.
    void SetReady(std::vector<std::string> placements) { readyPlacements = std::move(placements); }
    // Ends the last show with a result, as the network does when the advert closes.
    void End(ShowResult result) {
        if (!shows.empty() && shows.back().options.resultCallback) {
            shows.back().options.resultCallback(result);
        }
    }

    std::vector<std::string> readyPlacements;
    // The word `struct` is required because the method Show hides the type of the same name inside
    // this class.
    std::vector<struct Show> shows;
};

}  // namespace engine
