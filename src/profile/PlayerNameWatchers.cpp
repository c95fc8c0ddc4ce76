#include "profile/PlayerNameWatchers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/AppStatics.h"

namespace {

struct Watching {
    const void* watcher = nullptr;
    std::function<void()> refresh;
};

// Cleared when the app starts; a screen watches while it is shown.
std::vector<Watching>& watching() {
    static std::vector<Watching> all;
    return all;
}

engine::AppStatics::OnAppStart resetWatchers{[] { watching().clear(); }};

}  // namespace

void PlayerNameWatchers::Watch(const void* watcher, std::function<void()> refresh) {
    Unwatch(watcher);
    watching().push_back({watcher, std::move(refresh)});
}

void PlayerNameWatchers::Unwatch(const void* watcher) {
    std::erase_if(watching(), [watcher](const Watching& w) { return w.watcher == watcher; });
}

void PlayerNameWatchers::AnnounceNameChanged() {
    // A copy: a refresh may show or hide screens, which watch and unwatch.
    const std::vector<Watching> now = watching();
    for (const Watching& w : now) {
        if (w.refresh) {
            w.refresh();
        }
    }
}
