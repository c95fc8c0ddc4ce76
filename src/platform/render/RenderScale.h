#pragma once

namespace engine {

// How much of the window's resolution the 3D world is drawn at, chosen from the times the frames
// take: when they miss the budget for a while it steps down (no lower than the floor), and it
// climbs back when there is room. A frame's time here is frame to frame, which on a display-paced
// window cannot beat the refresh: a frame on the refresh says "on budget", never how much room
// is left, so from there a climb is a try that is taken back if it misses, and tried again
// ever more rarely.
class RenderScale {
  public:
    struct Tuning {
        double budget = 1.0 / 60.0;  // seconds a frame may take
        float floor = 0.5f;          // the lowest scale, of the window's lines
        float step = 0.1f;           // between the scales it chooses
        double windowSeconds = 0.5;  // of frames averaged before each decision
    };

    RenderScale() = default;
    explicit RenderScale(Tuning tuning) : tuning_(tuning) {}

    // One frame's time in seconds; returns the scale to draw the next frame at.
    float Feed(double frameSeconds);
    float scale() const { return ScaleAt(level_); }
    // Back to the full scale and a fresh start (the adaptive scale switched off and on).
    void Reset();

    // The windows a climb that stuck waits before trying the next step up from the refresh.
    static constexpr int kFirstTryWait = 6;
    static constexpr int kLongestTryWait = 64;

  private:
    void Decide(double mean);
    void StepDown(double mean);
    void StepUp();
    void Changed();
    float ScaleAt(int level) const;
    int LowestLevel() const;

    Tuning tuning_;
    // Steps down from the full scale. Cleared when: Reset.
    int level_ = 0;
    double windowSum_ = 0.0;
    int windowCount_ = 0;
    int skip_ = 0;          // frames left out after a change (the resize costs a frame of its own)
    int overWindows_ = 0;   // windows in a row over the budget
    int lateWindows_ = 0;   // windows in a row a little over it
    int roomyWindows_ = 0;  // windows in a row with clear room for the next step up
    int calmWindows_ = 0;   // windows in a row on the budget
    int tryWait_ = kFirstTryWait;
    int sinceClimb_ = -1;  // windows since the last climb while it may still be taken back
};

}  // namespace engine
