#pragma once

// The picture the player chose in the settings (colour effect, quality, resolution), carried
// from the profile to the renderer and the device. The profile is the one place these live:
// both settings screens only write it, and the game copies it over at launch and at the start
// of every frame, so a choice shows on the next frame and again at every launch.
class PictureSettings {
  public:
    // Quality levels the engine knows; a stored value outside them leaves the device's level alone.
    static constexpr int kLowestQuality = 0;
    static constexpr int kHighestQuality = 5;
    // The stored resolution choices that draw fewer lines than the screen has.
    static constexpr int kLowLines = 506;
    static constexpr int kMediumLines = 720;

    // The world drawn at fewer lines while frames miss their budget: the stored choice, else on
    // in the browser (a phone's canvas has more pixels than its GPU fills at the refresh) and
    // off on the desktop.
    static bool AdaptiveScaleOn();

    // Copies the stored choices to the device's quality level and the render settings.
    static void Apply();
    // The lines the renderer draws for a stored resolution choice: 0 is the screen's own.
    static int LinesFor(int resolutionChoice);
};
