#pragma once

namespace engine {

// How often one network may put a full-screen advert in front of the player, as real networks let
// their publishers cap it: none in the first seconds of a session, then at most one per spacing.
// While capped the network has no advert to show (it reports none loaded), and the game goes on as
// it does when a network has no fill. Rewarded videos are the player's own choice and never capped.
// Counts real seconds of the session (the app's run), so it lasts through scene changes and starts
// again with the app. A zero spacing and start caps nothing.
class AdFrequencyCap {
  public:
    AdFrequencyCap(double spacingSeconds, double quietStartSeconds)
        : spacing_(spacingSeconds), quietStart_(quietStartSeconds) {}

    bool Capped() const;
    // An advert of the network went on screen now.
    void Shown();

  private:
    double spacing_;
    double quietStart_;
    // Session seconds of the last advert shown; negative: none yet. Cleared when: never (the app's run).
    double lastShown_ = -1.0;
};

}  // namespace engine
