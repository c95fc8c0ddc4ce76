#pragma once

// The full-screen advert a player sees on leaving a mission (retry, next, the menu): a video
// when its network has one ready, then one of the interstitials, then the main network's, and
// round again. The mission asks at each departure; without an advert manager nothing shows and
// the cycle stays where it is.
class DepartureAdverts {
  public:
    // Where the cycle stands: 0 offers the video next (cleared when: the app starts).
    static int position;

    static void ShowNext();
    // The other network's interstitial when it has one loaded, else the main network's.
    static void ShowInterstitial();
};
