/*
 * Delivers advert events later, on a node's update, instead of from inside the call that raised
 * them. An advert must first be registered with a node, which finds or adds a dispatcher there.
 * Each Post method then queues a closure with a weak token for the advert, and the dispatcher's
 * Update runs the closures in posting order. A closure whose advert has since been destroyed is
 * discarded.
 */
#include "platform/adnetworks/AltAdNetwork.h"

#include <atomic>

#include "platform/core/Node.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextAltSerial{1};
}  // namespace

void AltAdCallbackDispatcher::Post(std::weak_ptr<bool> alive, std::function<void()> callback) {
    pending_.push_back(Pending{std::move(alive), std::move(callback)});
}

void AltAdCallbackDispatcher::Update() {
    // Callbacks posted while these run wait for the next frame, like the library's own queue.
    const size_t due = pending_.size();
    // The empty check covers a callback that drains the queue by running Update again.
    for (size_t i = 0; i < due && !pending_.empty(); ++i) {
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        // The closures point into the advert, so an expired token means they must not be called.
        if (!next.alive.expired() && next.callback) {
            next.callback();
        }
    }
}

// Each advert takes the next serial from a shared counter, and its alive_ token is what queued
// callbacks are checked against.
AltAd::AltAd(std::string placementId)
    : placementId_(std::move(placementId)), serial_(nextAltSerial++), alive_(std::make_shared<bool>(true)) {}

AltAd::~AltAd() = default;

// Adverts registered on the same node share one dispatcher, so their events keep a common order.
void AltAd::Register(Node& node) {
    AltAdCallbackDispatcher* dispatcher = node.GetComponent<AltAdCallbackDispatcher>();
    if (!dispatcher) {
        dispatcher = &node.AddComponent<AltAdCallbackDispatcher>();
    }
    dispatcher_ = dispatcher;
}

void AltAd::Post(std::function<void()> callback) {
    // Without a registered dispatcher, or once it has gone, the event is dropped.
    if (AltAdCallbackDispatcher* dispatcher = dispatcher_.get()) {
        dispatcher->Post(alive_, std::move(callback));
    }
}

// Capturing the callback by reference relies on it being a member of this advert, since the token
// guards only the advert's lifetime.
void AltAd::PostCall(std::function<void()>& callback) {
    // The callback is read when delivered, so one set after the event still hears it.
    Post([&callback] {
        if (callback) {
            // The copy keeps the function valid if the handler replaces itself or destroys the
            // advert.
            auto call = callback;
            call();
        }
    });
}

void AltInterstitialAd::PostDidLoad() {
    PostCall(InterstitialAdDidLoad);
}
void AltInterstitialAd::PostWillLogImpression() {
    PostCall(InterstitialAdWillLogImpression);
}
void AltInterstitialAd::PostDidClick() {
    PostCall(InterstitialAdDidClick);
}
void AltInterstitialAd::PostDidClose() {
    PostCall(InterstitialAdDidClose);
}
void AltInterstitialAd::PostActivityDestroyed() {
    PostCall(InterstitialAdActivityDestroyed);
}
void AltRewardedVideoAd::PostDidLoad() {
    PostCall(RewardedVideoAdDidLoad);
}
void AltRewardedVideoAd::PostWillLogImpression() {
    PostCall(RewardedVideoAdWillLogImpression);
}
void AltRewardedVideoAd::PostDidClick() {
    PostCall(RewardedVideoAdDidClick);
}
void AltRewardedVideoAd::PostDidSucceed() {
    PostCall(RewardedVideoAdDidSucceed);
}
// Raises the handler without an error text; PostDidFail serves the separate one that carries it.
void AltRewardedVideoAd::PostDidFailValidation() {
    PostCall(RewardedVideoAdDidFail);
}
void AltRewardedVideoAd::PostDidClose() {
    PostCall(RewardedVideoAdDidClose);
}
void AltRewardedVideoAd::PostActivityDestroyed() {
    PostCall(RewardedVideoAdActivityDestroyed);
}

// The text is copied into the closure because delivery comes after this call has returned.
void AltInterstitialAd::PostDidFail(std::string error) {
    Post([this, error] {
        if (InterstitialAdDidFailWithError) {
            auto call = InterstitialAdDidFailWithError;
            call(error);
        }
    });
}

void AltRewardedVideoAd::PostDidFail(std::string error) {
    Post([this, error] {
        if (RewardedVideoAdDidFailWithError) {
            auto call = RewardedVideoAdDidFailWithError;
            call(error);
        }
    });
}

}  // namespace engine
