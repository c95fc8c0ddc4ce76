/*
 * Acts as the game-services platform on the device itself: it answers sign-in after a delay,
 * passes progress and scores to its store, and draws its own screens and toasts. Work that must
 * wait hangs on a node carrying a RealTimeCall, which counts real frame time and then removes that
 * node. The two screens share OpenScreen and AddRow, combining the configured entries with what
 * the store holds at that moment; they are not refreshed while open. Nodes made here are passed to
 * KeepOverScenes.
 */
#include "platform/gameservices/LocalGameServices.h"

#include <ctime>

#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UiHelpers.h"

namespace engine {

namespace {

constexpr Color kBackdrop = Rgb(0x070A0D, 0.94f);
constexpr Color kRow = Rgb(0x1D2731, 0.95f);
constexpr Color kRowUnlocked = Rgb(0x2F4A33, 0.95f);
constexpr float kRowHeight = 92.0f;

// A file path wins over a keeper, and with neither the records last for this run only. The store
// can be neither copied nor moved, so each branch must return a newly constructed one directly.
GameServicesStore StoreOf(const LocalGameServicesConfig& config) {
    if (!config.storePath.empty()) {
        return GameServicesStore(config.storePath);
    }
    if (config.keeper) {
        return GameServicesStore(config.keeper);
    }
    return GameServicesStore(std::filesystem::path(":memory:"));
}

// Runs a call after a real-time delay and then removes its node, so a stopped
// game clock never holds the platform's own answers and screens.
class RealTimeCall final : public Component {
  public:
    double left = 0.0;
    std::function<void()> call;
    void Update() override {
        left -= GameClock::realFrameTime;
        if (left <= 0.0) {
            // The call is moved to a local first, so it outlives this component if removing the
            // node destroys it, and clearing the member stops another Update from running it
            // twice. An empty call just removes the node, which is how toasts disappear.
            auto due = std::move(call);
            call = nullptr;
            Destroy(node());
            if (due) {
                due();
            }
        }
    }
};

}  // namespace

// The store is built from config_, since the parameter has been moved from by then. This needs
// config_ to be declared before store_.
LocalGameServices::LocalGameServices(LocalGameServicesConfig config)
    : config_(std::move(config)), store_(StoreOf(config_)) {}

LocalGameServices::~LocalGameServices() = default;

std::string LocalGameServices::DisplayName() const {
    return config_.displayName;
}

// The answer comes from a later Update, never from inside this call, even with a delay of 0. Each
// call gets its own waiting node, so two calls give two answers.
void LocalGameServices::Authenticate(std::function<void(bool success)> done) {
    std::weak_ptr<bool> alive = alive_;
    auto answer = [this, alive, done] {
        // The waiting node can outlast this object. The expired pointer reveals that before any
        // member is touched, and `done` is then not called.
        if (alive.expired()) {
            return;
        }
        // Set before the toast, whose message depends on it, and before `done`, so the callback
        // already sees the new sign-in state.
        authenticated_ = config_.signInSucceeds;
        ShowToast(SignInMessage());
        if (done) {
            done(config_.signInSucceeds);
        }
    };
    Node& waiter = SceneForOverlays().CreateNode("GameServicesSignIn");
    KeepOverScenes(waiter);
    RealTimeCall& pending = waiter.AddComponent<RealTimeCall>();
    pending.left = config_.signInDelay;
    pending.call = answer;
}

std::string LocalGameServices::SignInMessage() const {
    if (!authenticated_) {
        return "Could not sign in to the game services";
    }
    return DisplayName().empty() ? "Signed in to the game services" : "Signed in as " + DisplayName();
}

void LocalGameServices::ShowToast(const std::string& message) {
    // Finds the earlier toast by name and removes it along with its timer, so a new message
    // replaces the old one and gets its full time.
    if (Node* old = FindNode("GameServicesToast")) {
        Destroy(*old);
    }
    // One sorting step above the screens, so a message shows over an open one.
    Canvas& canvas = ui::MakeCanvas(SceneForOverlays(), "GameServicesToast", kSortingOrder + 1);
    Node& root = canvas.node();
    KeepOverScenes(root);
    Node& pill = ui::MakePanel(root, "Pill", RectSpec::At({0.5f, 0.0f}, {0.0f, 24.0f}, {620.0f, 64.0f}),
                               ui::Theme::kPanel);
    pill.GetComponent<Image>()->cornerRadius = 32.0f;
    ui::MakeLabel(pill, "Message", message, RectSpec::Fill(8.0f), 26.0f);
    RealTimeCall& hide = root.AddComponent<RealTimeCall>();
    hide.left = kToastSeconds;
}

// `done` runs before this returns, and its argument tells whether the store has an open database.
void LocalGameServices::ReportProgress(const std::string& achievementId, double progress,
                                       std::function<void(bool)> done) {
    store_.ReportProgress(achievementId, progress, LocalClock::Now());
    if (done) {
        done(store_.IsOpen());
    }
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, int64_t score,
                                    std::function<void(bool)> done) {
    store_.ReportScore(leaderboardId, score, LocalClock::Now());
    if (done) {
        done(store_.IsOpen());
    }
}

// Times before the Unix epoch, including the 0 of a locked achievement, give "-"; the unsigned
// subtraction below would wrap around for them. Ninety seconds after the epoch gives "Thu  1 Jan
// 1970 00:01" in the C locale: part seconds are dropped and the day is padded to two places.
std::string LocalGameServices::FormatTicks(uint64_t ticks) {
    if (ticks < LocalClock::kUnixEpochTicks) {
        return "-";
    }
    // Ticks already count local time, so break them down without a zone shift.
    const std::time_t seconds =
        static_cast<std::time_t>((ticks - LocalClock::kUnixEpochTicks) / LocalClock::kTicksPerSecond);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a %e %b %Y %H:%M", &parts);
    return text;
}

bool LocalGameServices::IsScreenShown() const {
    const Node* screen = screen_.get();
    return screen && screen->IsActiveInHierarchy();
}

// Does nothing harmful when no screen is open, so OpenScreen can call it every time.
void LocalGameServices::CloseScreen() {
    if (Node* screen = screen_.get()) {
        Destroy(*screen);
    }
    screen_.reset();
}

// Closes the previous screen first, so achievements and leaderboards replace each other. Returns
// the empty list area for the caller to fill with AddRow.
Node& LocalGameServices::OpenScreen(const std::string& title) {
    CloseScreen();
    Canvas& canvas = ui::MakeCanvas(SceneForOverlays(), "GameServicesScreen", kSortingOrder);
    Node& root = canvas.node();
    KeepOverScenes(root);
    screen_ = root;
    ui::MakeImage(root, "Backdrop", RectSpec::Fill(), kBackdrop);
    ui::MakeLabel(root, "Title", title, RectSpec::At({0.5f, 0.0f}, {0.0f, 30.0f}, {900.0f, 60.0f}),
                  ui::Theme::kTitleFont)
        .bold = true;
    ui::MakeLabel(root, "Player", "Signed in as " + DisplayName(),
                  RectSpec::At({0.5f, 0.0f}, {0.0f, 92.0f}, {900.0f, 34.0f}), 22.0f);
    Button& close =
        ui::MakeButton(root, "Close", "Close", RectSpec::At({1.0f, 0.0f}, {-24.0f, 24.0f}, {160.0f, 72.0f}),
                       ui::ButtonStyle{ui::Theme::kButtonSecondary, ui::Theme::kText});
    // Clear of a notch, and as large as a fingertip on a phone's screen.
    ui::KeepInSafeArea(close.node());
    close.onClick.AddListener([this] { CloseScreen(); });
    return ui::MakeNode(root, "List", RectSpec::Inset(140.0f, 140.0f, 140.0f, 20.0f));
}

void LocalGameServices::AddRow(Node& list, int index, const std::string& title, const std::string& detail,
                               bool highlighted) {
    // Rows are placed by index with a gap of 10: row 0 spans 0 to 92, row 1 spans 102 to 194, row
    // 2 starts at 204. Indexes must therefore run from 0 without gaps or repeats.
    const float top = static_cast<float>(index) * (kRowHeight + 10.0f);
    Node& row =
        ui::MakePanel(list, "Row" + std::to_string(index),
                      RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, top}, {0.0f, top + kRowHeight}),
                      highlighted ? kRowUnlocked : kRow);
    row.GetComponent<Image>()->cornerRadius = ui::Theme::kCorner;
    ui::MakeLabel(row, "Title", title, RectSpec::Inset(24.0f, 8.0f, 24.0f, 46.0f), 30.0f, TextAlign::Left)
        .bold = true;
    ui::MakeLabel(row, "Detail", detail, RectSpec::Inset(24.0f, 48.0f, 24.0f, 8.0f), 22.0f, TextAlign::Left);
}

// Lists the configured achievements in their order; a stored record whose id is not configured
// does not appear.
void LocalGameServices::ShowAchievementsUI() {
    Node& list = OpenScreen("Achievements");
    int index = 0;
    for (const LocalGameServicesConfig::Entry& entry : config_.achievements) {
        const auto record = store_.FindAchievement(entry.id);
        // The unlock time decides, not the progress, matching how the store marks the first report
        // of 100 or more.
        const bool unlocked = record && record->unlockedAt != 0;
        std::string detail = entry.description;
        if (unlocked) {
            detail += "   -   Unlocked " + FormatTicks(record->unlockedAt);
        } else if (record && record->progress > 0.0) {
            // The fraction is cut off, not rounded, so 99.9 shows as 99% and cannot look finished
            // while still locked.
            detail += "   -   " + std::to_string(static_cast<int>(record->progress)) + "%";
        } else {
            detail += "   -   Locked";
        }
        AddRow(list, index++, entry.name, detail, unlocked);
    }
}

void LocalGameServices::ShowLeaderboardUI() {
    Node& list = OpenScreen("Leaderboards");
    int index = 0;
    for (const LocalGameServicesConfig::Entry& entry : config_.leaderboards) {
        const GameServicesStore::Standing standing = store_.StandingOn(entry.id);
        std::string detail;
        // Best and latest come from the same board's rows, so checking one covers both. Scores of
        // 50, 80, 80, 70 read as best 80 and latest 70, rank 3 of 4.
        if (!standing.best) {
            detail = "No score yet";
        } else {
            detail = "Best " + std::to_string(standing.best->score) + " on " +
                     FormatTicks(standing.best->reportedAt) + "   -   latest " +
                     std::to_string(standing.latest->score) + ", rank " +
                     std::to_string(standing.latestRank) + " of " + std::to_string(standing.count) +
                     " local scores";
        }
        AddRow(list, index++, entry.name, detail, false);
    }
}

}  // namespace engine
