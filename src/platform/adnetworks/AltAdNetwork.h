#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Node;

// Delivers an AltAdNetwork advert's callbacks in its node's per-frame step. The
// network attaches one to the node an advert is registered with.
class AltAdCallbackDispatcher final : public Component {
  public:
    void Post(std::weak_ptr<bool> alive, std::function<void()> callback);
    void Update() override;
    int PendingCount() const { return static_cast<int>(pending_.size()); }

  private:
    struct Pending {
        std::weak_ptr<bool> alive;  // expired once the advert is released
        std::function<void()> callback;
    };
    // Cleared when: delivered in Update, or the node goes.
    std::deque<Pending> pending_;
};

// Base of AltAdNetwork's adverts: a placement identifier, registration with the
// object that delivers callbacks, and the callback queue.
class AltAd {
  public:
    explicit AltAd(std::string placementId);
    virtual ~AltAd();
    AltAd(const AltAd&) = delete;
    AltAd& operator=(const AltAd&) = delete;

    const std::string& placementId() const { return placementId_; }
    uint64_t serial() const { return serial_; }

    // Callbacks are delivered in `node`'s per-frame step; unregistered adverts deliver none.
    void Register(Node& node);
    bool IsRegistered() const { return static_cast<bool>(dispatcher_); }

    virtual void LoadAd() = 0;
    // Loaded and not yet shown.
    virtual bool IsValid() const = 0;
    // Shows it if valid; false when there was nothing to show.
    virtual bool Show() = 0;

  protected:
    // Queues a callback for the registered node's next per-frame step.
    void Post(std::function<void()> callback);
    void PostCall(std::function<void()>& callback);

  private:
    std::string placementId_;
    uint64_t serial_;
    // Set by Register (cleared when: the registered node goes).
    Ref<AltAdCallbackDispatcher> dispatcher_;
    std::shared_ptr<bool> alive_;
};

class AltInterstitialAd : public AltAd {
  public:
    using AltAd::AltAd;
    std::function<void()> InterstitialAdDidLoad;
    std::function<void(const std::string& error)> InterstitialAdDidFailWithError;
    std::function<void()> InterstitialAdWillLogImpression;
    std::function<void()> InterstitialAdDidClick;
    std::function<void()> InterstitialAdDidClose;
    std::function<void()> InterstitialAdActivityDestroyed;

  protected:
    // For networks: queue the named callback.
    void PostDidLoad();
    void PostDidFail(std::string error);
    void PostWillLogImpression();
    void PostDidClick();
    void PostDidClose();
    void PostActivityDestroyed();
};

class AltRewardedVideoAd : public AltAd {
  public:
    using AltAd::AltAd;
    std::function<void()> RewardedVideoAdDidLoad;
    std::function<void(const std::string& error)> RewardedVideoAdDidFailWithError;
    std::function<void()> RewardedVideoAdWillLogImpression;
    std::function<void()> RewardedVideoAdDidClick;
    std::function<void()> RewardedVideoAdDidSucceed;  // server validated the reward
    std::function<void()> RewardedVideoAdDidFail;     // server did not validate, or no answer
    std::function<void()> RewardedVideoAdDidClose;
    std::function<void()> RewardedVideoAdActivityDestroyed;

  protected:
    void PostDidLoad();
    void PostDidFail(std::string error);
    void PostWillLogImpression();
    void PostDidClick();
    void PostDidSucceed();
    void PostDidFailValidation();
    void PostDidClose();
    void PostActivityDestroyed();
};

// The AltAdNetwork client: makes adverts by placement identifier.
class AltAdNetwork {
  public:
    virtual ~AltAdNetwork() = default;
    virtual std::unique_ptr<AltInterstitialAd> CreateInterstitial(const std::string& placementId) = 0;
    virtual std::unique_ptr<AltRewardedVideoAd> CreateRewardedVideo(const std::string& placementId) = 0;
};

}  // namespace engine
