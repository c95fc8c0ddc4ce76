#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/app/AppOptions.h"

namespace engine {

// The window the app draws into and takes input from. One backend file per
// platform behind this; the null one runs headless.
//
// Input routing a backend owes the game: every finger (and the mouse as pointer
// 0) goes to Service<UiInput>() first, in pixels; a pointer it does not take goes
// to the touch input layer. Keys go to the touch input layer, except typing while
// UiInput has a focused field. UiScreen gets the drawable size on open and resize.
class AppWindow {
  public:
    virtual ~AppWindow() = default;

    // Opens the window (or nothing). Returns "" or what went wrong.
    virtual std::string Create(const AppOptions& options) = 0;
    // Handles the events that arrived since the last call. False when the user
    // asked to quit (closed the window).
    virtual bool PumpEvents() = 0;
    // Draws the frame the engine just ran, and presents it.
    virtual void RenderFrame() = 0;
    // Writes the last rendered frame as a PNG. Returns "" or what went wrong.
    virtual std::string SaveScreenshot(const std::string& path) = 0;
    // Mesh renderers the last drawn frame kept after culling; 0 for a window that draws nothing.
    virtual int MeshRenderersDrawn() const { return 0; }
    // Drawable size in pixels.
    virtual glm::ivec2 Size() const = 0;
    // True for a window that really shows frames (frame time then comes from the wall clock).
    virtual bool Shows() const = 0;
    // Given before Create: what to call when the player leaves the app and comes back.
    // Only backends that can tell (the browser's page visibility) call it.
    virtual void SetFocusHandler(std::function<void(bool focused)> /*handler*/) {}
};

}  // namespace engine
