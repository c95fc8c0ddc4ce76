#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

class Button;
class Image;
class Node;
class RectLayout;
class Text;

// One advert put on screen by a local network.
struct AdPresentation {
    enum class Kind { Interstitial, RewardedVideo };
    Kind kind = Kind::Interstitial;
    std::string network;  // shown small, so a tester sees who served it
    std::string headline;
    std::string body;
    // Interstitials: seconds before the close control works.
    double closeAfter = 3.0;
    // Rewarded videos: seconds to the reward point (the close works throughout).
    double rewardAt = 5.0;

    std::function<void()> onShown;
    std::function<void()> onRewardPoint;
    std::function<void()> onClick;
    // rewardReached: the player watched to the reward point before closing.
    std::function<void(bool rewardReached)> onClosed;
};

// The local networks' screen: a full-screen house advert on a canvas kept across
// scenes and sorted above everything ("AdOverlay", with "AdOverlay/Close" and
// "AdOverlay/Install"), and the banner strip ("AdBanner"). It counts real time,
// so an advert plays on while the game clock is stopped. Adverts asked for while
// one is on screen wait their turn.
class AdOverlay : public EngineService {
  public:
    static constexpr int kSortingOrder = 30000;

    AdOverlay();
    ~AdOverlay() override;

    void Present(std::shared_ptr<AdPresentation> advert);
    bool IsShowing() const { return static_cast<bool>(current_); }
    int QueuedCount() const { return static_cast<int>(queue_.size()); }
    // What the overlay's controls do.
    void Close();
    void Click();

    // The banner strip ("AdBanner") exists, hidden, from the first banner that loads.
    void PrepareBanner();
    void SetBannerVisible(uint64_t owner, bool visible, const std::string& label = {});
    // A screen that must stay clear (a scope picture) masks the strip while it is up; the banner
    // stays shown as far as its network knows, and comes back when the mask lifts.
    void SetBannerMasked(bool masked);
    bool BannerMasked() const { return bannerMasked_; }

    // Runs `call` after `seconds` of real time unless `alive` has expired by then.
    void After(double seconds, std::weak_ptr<bool> alive, std::function<void()> call);
    // The local networks' own dice, apart from the game's so adverts never change a seeded run.
    bool Roll(double chance);
    void Seed(uint32_t seed) { dice_.seed(seed); }

  private:
    struct Timer {
        double due;
        std::weak_ptr<bool> alive;
        std::function<void()> call;
    };
    void Tick();
    void ShowNext();
    void EnsureOverlay();
    void EnsureBanner();
    void ShowBannerIfWanted();
    void RefreshControls();
    void Finish(bool rewardReached);

    int listener_ = 0;
    double now_ = 0.0;  // real seconds since the overlay was made
    // Cleared when: each timer runs, or the engine goes.
    std::vector<Timer> timers_;
    std::mt19937 dice_{20240601u};

    // The advert on screen and the ones waiting (cleared when: each closes).
    std::shared_ptr<AdPresentation> current_;
    std::deque<std::shared_ptr<AdPresentation>> queue_;
    double shownFor_ = 0.0;
    bool rewardReached_ = false;
    int shownSecondsLeft_ = -2;  // what the countdown label says now (-1: the reward line)

    // The overlay's nodes, made on the first advert (cleared when: the engine goes).
    Ref<Node> overlay_;
    Ref<Text> headline_;
    Ref<Text> body_;
    Ref<Text> network_;
    Ref<Text> countdown_;
    Ref<Button> close_;
    Ref<Image> progress_;
    Ref<RectLayout> boat_;

    // The banner strip, made on the first banner that loads (cleared when: the engine goes).
    Ref<Node> banner_;
    Ref<Text> bannerLabel_;
    // Banners that asked to be on screen (cleared when: each hides or goes).
    std::vector<uint64_t> bannerOwners_;
    // Cleared when: the screen that masked the strip lifts the mask, or the engine goes.
    bool bannerMasked_ = false;
};

}  // namespace engine
