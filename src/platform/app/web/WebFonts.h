#pragma once

namespace engine {

// The page ships the game's faces cut down to the letters its own texts use, a few dozen
// kilobytes instead of a megabyte and a half. The whole faces wait beside the page, in fonts/,
// and are fetched the first time a text (a player's name, say) needs a letter the cut ones lack;
// until they arrive that letter draws as the empty box. Offline, a failed fetch is tried again at
// the next missing letter.
class WebFonts {
  public:
    static void FetchWholeFacesWhenNeeded();
};

}  // namespace engine
