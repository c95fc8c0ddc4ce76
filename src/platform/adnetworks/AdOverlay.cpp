/*
 * Draws full-screen adverts one at a time from a queue, and a small banner shared by several
 * owners. Present queues an advert, ShowNext puts it on screen, Tick advances its time each frame,
 * and Finish takes it down and moves on to the next. The same tick runs the delayed calls set
 * through After. Callbacks may call back into the overlay, so state is settled before they run and
 * they are copied or kept alive meanwhile. The nodes are built on first need and afterwards
 * hidden, not destroyed.
 */
#include "platform/adnetworks/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiHelpers.h"

namespace engine {

namespace {
constexpr Color kBackdrop = Rgb(0x05080B, 0.96f);
constexpr Color kCard = Rgb(0x1B2530);
constexpr Color kArtSky = Rgb(0x3A6EA5);
constexpr Color kArtSun = Rgb(0xF2C14E);
constexpr Color kArtGround = Rgb(0x1F4E63);
constexpr Color kBoatHull = Rgb(0x6B4226);
constexpr Color kBoatSail = Rgb(0xEDE6D6);
constexpr Color kBannerColor = Rgb(0x22303C, 0.95f);

}  // namespace

AdOverlay::AdOverlay() {
    listener_ = Engine::Get().AddListener(FramePhase::AfterUpdate, [this] { Tick(); });
}

AdOverlay::~AdOverlay() {
    // The engine may already be gone when the overlay is destroyed, and then there is no listener
    // left to remove.
    if (Engine::Exists()) {
        Engine::Get().RemoveListener(listener_);
    }
}

void AdOverlay::After(double seconds, std::weak_ptr<bool> alive, std::function<void()> call) {
    // A negative delay counts as zero. Even then the call waits for a Tick and does not run inside
    // After, so the caller can finish its own work first.
    timers_.push_back(Timer{now_ + std::max(0.0, seconds), std::move(alive), std::move(call)});
}

bool AdOverlay::Roll(double chance) {
    // The certain cases return without drawing, so they do not advance the random sequence.
    // Otherwise a chance of 0.25 succeeds for draws from 0 up to, but not including, 0.25.
    if (chance >= 1.0) {
        return true;
    }
    if (chance <= 0.0) {
        return false;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(dice_) < chance;
}

void AdOverlay::Present(std::shared_ptr<AdPresentation> advert) {
    queue_.push_back(std::move(advert));
    // With an advert already up, the new one waits its turn; Finish will reach it.
    if (!current_) {
        ShowNext();
    }
}

void AdOverlay::Tick() {
    now_ += GameClock::realFrameTime;
    // Timers that come due run in the order they were set; ones they set wait for a later frame.
    std::vector<Timer> due;
    // Due timers are moved out before any of them runs, because a call may use After, and growing
    // timers_ during this loop would invalidate the iterator.
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now_) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (Timer& timer : due) {
        // The token is tested just before each call, so an owner that goes away during an earlier
        // call of the same batch is not called either.
        if (!timer.alive.expired() && timer.call) {
            timer.call();
        }
    }

    if (!current_) {
        return;
    }
    shownFor_ += GameClock::realFrameTime;
    if (current_->kind == AdPresentation::Kind::RewardedVideo && !rewardReached_ &&
        shownFor_ >= current_->rewardAt) {
        // Set before the callback, so the reward is raised once per showing, and a callback that
        // closes the advert already reports it as earned.
        rewardReached_ = true;
        if (current_->onRewardPoint) {
            // The copy keeps the function alive while it runs: closing the advert from inside it
            // may release the presentation that holds the original.
            auto call = current_->onRewardPoint;
            call();
        }
    }
    // The callback may have closed the advert, which is why RefreshControls tests current_ again.
    RefreshControls();
}

void AdOverlay::ShowNext() {
    // Finish has already cleared current_ here, so hiding the overlay is all that remains; its
    // nodes are reused by the next advert.
    if (queue_.empty()) {
        if (Node* overlay = overlay_.get()) {
            overlay->SetActive(false);
        }
        return;
    }
    current_ = std::move(queue_.front());
    queue_.pop_front();
    shownFor_ = 0.0;
    rewardReached_ = false;
    // A value the countdown never takes: it uses -1 for a reached reward and 0 or more otherwise.
    // The first refresh therefore always writes the label, even over an equal number left by the
    // previous advert.
    shownSecondsLeft_ = -2;
    // The labels written below exist only after this call.
    EnsureOverlay();
    headline_->SetText(current_->headline);
    body_->SetText(current_->body);
    network_->SetText(current_->network + (current_->kind == AdPresentation::Kind::RewardedVideo
                                               ? "  -  rewarded video"
                                               : "  -  advertisement"));
    overlay_->SetActive(true);
    RefreshControls();
    // Runs last, when the new advert is fully on screen, so a callback that closes it at once
    // finds consistent state.
    if (current_->onShown) {
        auto call = current_->onShown;
        call();
    }
}

void AdOverlay::RefreshControls() {
    if (!current_ || !overlay_) {
        return;
    }
    const bool rewarded = current_->kind == AdPresentation::Kind::RewardedVideo;
    const double length = rewarded ? current_->rewardAt : current_->closeAfter;
    const double left = std::max(0.0, length - shownFor_);
    // Rounded up so the label does not reach 0 early: with a length of 5 and 1.2 seconds shown,
    // 3.8 are left and it reads 4.
    const int secondsLeft = rewardReached_ ? -1 : static_cast<int>(std::ceil(left));
    // The label changes once a second; rebuilding it only then keeps the frames free of allocations.
    if (secondsLeft != shownSecondsLeft_) {
        shownSecondsLeft_ = secondsLeft;
        std::string status;
        if (rewarded) {
            status = rewardReached_ ? "Reward earned - you can close the video"
                                    : "Reward in " + std::to_string(secondsLeft) + " s";
        } else {
            status = left > 0.0 ? "You can close this ad in " + std::to_string(secondsLeft) + " s" : "";
        }
        countdown_->SetText(std::move(status));
    }
    if (RectLayout* boat = boat_.get()) {
        // The boat moves 90 units a second and starts over after 720, so a crossing takes 8
        // seconds; at 10 seconds it stands at 180.
        const float travel = static_cast<float>(std::fmod(shownFor_ * 90.0, 720.0));
        boat->SetAnchoredPosition({travel, -6.0f});
    }
    // An advert of zero length shows a full bar, which also avoids dividing by zero.
    progress_->SetFillAmount(length > 0.0 ? static_cast<float>(std::min(1.0, shownFor_ / length)) : 1.0f);
    // A rewarded video may be closed at any time; before the reward point its onClosed simply
    // receives false.
    close_->SetInteractable(rewarded || left <= 0.0);
}

void AdOverlay::Close() {
    if (!current_) {
        return;
    }
    const bool rewarded = current_->kind == AdPresentation::Kind::RewardedVideo;
    // Applies the same limit as the button's state, so a direct call before closeAfter has no
    // effect.
    if (!rewarded && shownFor_ < current_->closeAfter) {
        return;
    }
    Finish(rewardReached_);
}

void AdOverlay::Click() {
    if (current_ && current_->onClick) {
        auto call = current_->onClick;
        call();
    }
}

void AdOverlay::Finish(bool rewardReached) {
    // Holding the advert in a local keeps it and its onClosed alive after current_ has gone on to
    // the next one.
    std::shared_ptr<AdPresentation> finished = std::move(current_);
    current_.reset();
    // The queue moves on before onClosed is told. The next advert's onShown therefore runs before
    // this one's onClosed, and an advert presented from onClosed joins the queue behind it, or
    // appears at once if nothing was waiting.
    ShowNext();
    if (finished->onClosed) {
        finished->onClosed(rewardReached);
    }
}

void AdOverlay::EnsureOverlay() {
    // Building happens only while overlay_ holds no node, so ShowNext can ask for it before each
    // advert.
    if (overlay_) {
        return;
    }
    Canvas& canvas = ui::MakeCanvas(SceneForOverlays(), "AdOverlay", kSortingOrder);
    Node& root = canvas.node();
    KeepOverScenes(root);
    overlay_ = root;
    // The backdrop takes every touch, so nothing under the advert can be pressed.
    ui::MakeImage(root, "Backdrop", RectSpec::Fill(), kBackdrop);
    Node& card = ui::MakePanel(root, "Card", RectSpec::Center({900.0f, 540.0f}), kCard);
    card.GetComponent<Image>()->cornerRadius = ui::Theme::kCorner;
    Node& art =
        ui::MakePanel(card, "Art", RectSpec::At({0.5f, 0.0f}, {0.0f, 30.0f}, {840.0f, 230.0f}), kArtSky);
    ui::MakeImage(art, "Sun", RectSpec::At({1.0f, 0.0f}, {-90.0f, 30.0f}, {90.0f, 90.0f}), kArtSun)
        .cornerRadius = 45.0f;
    ui::MakeImage(art, "Ground", RectSpec::Stretch({0.0f, 0.7f}, {1.0f, 1.0f}), kArtGround);
    // A boat crossing the scene, so the house "video" visibly plays.
    Node& boat = ui::MakeNode(art, "Boat", RectSpec::At({0.0f, 0.7f}, {0.0f, 0.0f}, {120.0f, 70.0f}));
    ui::MakeImage(boat, "Hull", RectSpec::Stretch({0.0f, 0.55f}, {1.0f, 1.0f}), kBoatHull).cornerRadius =
        12.0f;
    ui::MakeImage(boat, "Sail", RectSpec::Stretch({0.45f, 0.0f}, {0.55f, 0.55f}), kBoatSail);
    ui::MakeImage(boat, "Flag", RectSpec::Stretch({0.55f, 0.05f}, {0.85f, 0.3f}), ui::Theme::kDanger);
    boat_ = boat.GetComponent<RectLayout>();
    headline_ =
        ui::MakeLabel(card, "Headline", "", RectSpec::At({0.5f, 0.0f}, {0.0f, 280.0f}, {840.0f, 60.0f}),
                      ui::Theme::kTitleFont);
    headline_->bold = true;
    body_ = ui::MakeLabel(card, "Body", "", RectSpec::At({0.5f, 0.0f}, {0.0f, 345.0f}, {840.0f, 80.0f}));
    network_ = ui::MakeLabel(root, "Network", "", RectSpec::At({0.0f, 0.0f}, {24.0f, 20.0f}, {700.0f, 36.0f}),
                             22.0f, TextAlign::Left);
    countdown_ = ui::MakeLabel(root, "Countdown", "",
                               RectSpec::At({0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 40.0f}), 24.0f);
    progress_ =
        ui::MakeFilledImage(root, "Progress", RectSpec::Stretch({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -8.0f}),
                            FillMethod::Horizontal, ui::Theme::kAccent);
    progress_->fillOrigin = 0;
    Button& install =
        ui::MakeButton(root, "Install", "Learn more", RectSpec::Center({320.0f, 72.0f}, {0.0f, 215.0f}));
    ui::KeepInSafeArea(install.node());
    install.onClick.AddListener([this] { Click(); });
    // Scripts reach the controls as AdOverlay/Close and AdOverlay/Install.
    close_ =
        ui::MakeButton(root, "Close", "Close", RectSpec::At({1.0f, 0.0f}, {-24.0f, 20.0f}, {160.0f, 72.0f}),
                       ui::ButtonStyle{ui::Theme::kButtonSecondary, ui::Theme::kText});
    // Clear of a notch, and as large as a fingertip on a phone's screen.
    ui::KeepInSafeArea(close_->node());
    close_->onClick.AddListener([this] { Close(); });
}

void AdOverlay::EnsureBanner() {
    if (banner_) {
        return;
    }
    // One step below the full-screen overlay's order, so the banner ranks under an advert.
    Canvas& canvas = ui::MakeCanvas(SceneForOverlays(), "AdBanner", kSortingOrder - 1);
    Node& root = canvas.node();
    KeepOverScenes(root);
    banner_ = root;
    Node& strip =
        ui::MakePanel(root, "Strip", RectSpec::At({0.5f, 0.0f}, {0.0f, 0.0f}, {480.0f, 75.0f}), kBannerColor);
    strip.GetComponent<Image>()->cornerRadius = 6.0f;
    Node& badge = ui::MakePanel(strip, "Badge", RectSpec::At({0.0f, 0.5f}, {12.0f, 0.0f}, {56.0f, 40.0f}),
                                ui::Theme::kAccent);
    badge.GetComponent<Image>()->cornerRadius = 6.0f;
    ui::MakeLabel(badge, "Text", "AD", RectSpec::Fill(), 22.0f, TextAlign::Center, ui::Theme::kTextDark)
        .bold = true;
    ui::MakeImage(strip, "Sun", RectSpec::At({1.0f, 0.5f}, {-16.0f, 0.0f}, {44.0f, 44.0f}), kArtSun)
        .cornerRadius = 22.0f;
    bannerLabel_ = ui::MakeLabel(strip, "Label", "", RectSpec::Inset(80.0f, 8.0f, 70.0f, 8.0f), 22.0f);
}

// Builds the banner ahead of its first showing; it stays hidden until some owner wants it.
void AdOverlay::PrepareBanner() {
    EnsureBanner();
    ShowBannerIfWanted();
}

void AdOverlay::SetBannerMasked(bool masked) {
    // Masking leaves the owners' list alone, so lifting the mask brings the banner back without
    // their asking again.
    bannerMasked_ = masked;
    ShowBannerIfWanted();
}

void AdOverlay::ShowBannerIfWanted() {
    if (Node* banner = banner_.get()) {
        banner->SetActive(!bannerOwners_.empty() && !bannerMasked_);
    }
}

void AdOverlay::SetBannerVisible(uint64_t owner, bool visible, const std::string& label) {
    // Removing the owner first keeps each one in the list at most once, so one hide undoes
    // repeated shows. If owners 1 and 2 both show and 2 hides, 1 remains and the banner stays up.
    std::erase(bannerOwners_, owner);
    if (visible) {
        bannerOwners_.push_back(owner);
        // The label exists only once the banner is built, so this comes before setting its text.
        EnsureBanner();
        bannerLabel_->SetText(label);
    }
    ShowBannerIfWanted();
}

}  // namespace engine
