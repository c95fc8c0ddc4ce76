#pragma once

#include <functional>

// Screens that show the player's name watch here, and whoever changes the name
// (the name panel, a game-services sign-in that takes over the name) announces
// it. The announcer never names a screen, so services below the menus can say
// the name changed without reaching up into them.
class PlayerNameWatchers {
  public:
    // `watcher` identifies the caller for Unwatch; a second Watch replaces the first.
    static void Watch(const void* watcher, std::function<void()> refresh);
    static void Unwatch(const void* watcher);
    // Runs every watcher's refresh, in the order they started watching.
    static void AnnounceNameChanged();
};
