#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

// The touch-controls input layer: named axes, named buttons and keyboard keys. The on-screen
// controls, the desktop window and the automation runner feed it; game code reads it.
//
// What comes in between two frames is latched at the start of the next frame (FramePhase::
// FrameStart), so a whole frame sees one consistent picture: a press and release that both
// arrive before a frame still count as held and pressed in that frame, and released in the next.
//
// Names:
//   axes     "Mouse X", "Mouse Y" (look; drags add to them, they read 0 again the next frame),
//            "Horizontal", "Vertical" (walk; -1..1, held until changed),
//            "Mouse ScrollWheel" (zoom; wheel notches add to it, reads 0 again the next frame)
//   buttons  "Fire1", "Jump"
//   keys     "Left Shift", "R", "Q", "Z", "X", "C", "V", "Escape", "Space" (the window's key names)
class TouchInput final : public EngineService {
  public:
    static constexpr std::array<std::string_view, 5> kAxes{"Mouse X", "Mouse Y", "Horizontal", "Vertical",
                                                           "Mouse ScrollWheel"};
    static constexpr std::array<std::string_view, 2> kButtons{"Fire1", "Jump"};
    static constexpr std::array<std::string_view, 9> kKeys{"Left Shift", "R", "Q",      "Z",    "X",
                                                           "C",          "V", "Escape", "Space"};

    // The one key a screen over the game answers itself (pause, back, quit): never held back.
    static constexpr std::string_view kBackKey = "Escape";

    // Whether a screen stands over the game (the game installs it at start-up); empty: never.
    // While it says so, every button and key but the back key reads released, and one pressed
    // under such a screen reads released until it is let go and pressed anew: a press meant for
    // a screen, or made behind it, never reaches the game once the screen goes.
    // Cleared when: the app starts.
    static std::function<bool()> playHeld;

    TouchInput();
    ~TouchInput() override;

    // The input layer of the running engine (made on first use).
    static TouchInput& Get() { return Service<TouchInput>(); }

    static bool IsAxis(std::string_view name);
    static bool IsButton(std::string_view name);
    static bool IsKey(std::string_view name);

    // ---- what game code reads during a frame (unknown names read 0 / false, and are logged
    // once each, so a misspelt name shows in the log instead of as a dead control) ----
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;      // held
    bool GetButtonDown(std::string_view name) const;  // pressed this frame
    bool GetButtonUp(std::string_view name) const;    // released this frame
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    // ---- what the controls, the window and the automation runner call (false: unknown name) ----
    // Presses count: a button two fingers hold stays held until both have let go.
    bool PressButton(std::string_view name);
    bool ReleaseButton(std::string_view name);
    bool KeyDown(std::string_view name);
    bool KeyUp(std::string_view name);
    // Holds an axis at a value until it is set again (a walk stick, a script's `axis` step).
    bool SetAxis(std::string_view name, float value);
    // Adds a movement to an axis for the next frame only (a drag, a wheel notch).
    bool AddAxisDelta(std::string_view name, float delta);
    // Lets go of everything at once (the window lost focus, a scene changed under a finger).
    void ReleaseAll();

    // Latches what came in since the last frame. The engine calls it at every frame start.
    void BeginFrame();

  private:
    struct Switch {
        // Cleared when: ReleaseAll; otherwise follows the presses and releases.
        int holds = 0;
        // Since the last latch. Cleared when: BeginFrame.
        int pressesSince = 0;
        int releasesSince = 0;
        // This frame's picture. Cleared when: BeginFrame replaces it.
        bool held = false;
        bool down = false;
        bool up = false;
        // A tap that came and went between two frames owes its release to the frame after.
        // Cleared when: BeginFrame delivers it.
        bool upPending = false;
        // Pressed while play was held: reads released. Cleared when: let go after the hold, or
        // pressed anew once it lifted.
        bool heldBack = false;
    };
    struct Axis {
        // Cleared when: set again, or ReleaseAll.
        float heldValue = 0.0f;
        // Since the last latch. Cleared when: BeginFrame.
        float deltaSince = 0.0f;
        // This frame's value. Cleared when: BeginFrame replaces it.
        float value = 0.0f;
    };
    static int IndexOf(std::string_view name, const auto& names);
    int Known(std::string_view name, const auto& names, std::string_view kind) const;
    void ReportUnknown(std::string_view kind, std::string_view name) const;
    static void Latch(Switch& s);
    static void HoldBack(Switch& s, bool held);
    static bool Press(Switch& s);
    static bool Release(Switch& s);

    std::array<Axis, kAxes.size()> axes_{};
    std::array<Switch, kButtons.size()> buttons_{};
    std::array<Switch, kKeys.size()> keys_{};
    int listener_ = 0;
    // Unknown names already logged. Cleared when: never (one line per name for the engine's life).
    mutable std::vector<std::string> reported_;
};

}  // namespace engine
