#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the browser tests may ask the running game, from the page (Module.ccall('sniper_probe')):
// where things are on the screen and what the profile holds. It only reports; it never moves
// the view, presses anything or changes a value, so a touch test still plays by touch alone.
//   label TEXT   the active, interactable control reading TEXT: its screen rect
//   rect PATH    a UI node's screen rect
//   point PATH   where a scene node's position falls on the screen, through the main camera
//   pref KEY     the profile value
//   shown TEXT   whether some active text on screen reads exactly TEXT
//   text PATH    what the text at a UI node reads
//   scene        the loaded scene's name
//   view         the player's view: yaw and pitch (degrees, without sway and recoil) and zoom
// Rects and points are in the canvas's pixels, origin top-left. Answers are JSON, each with
// the number of frames run so far.
class WebTestProbe {
  public:
    static std::string Answer(std::string_view request);
    // Keeps the probe in the build: the page calls it by name, so nothing else refers to it.
    static void Link();
};

}  // namespace engine
