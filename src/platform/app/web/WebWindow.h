#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/html5.h>

#include "platform/app/AppWindow.h"
#include "platform/app/WindowInputRouter.h"
#include "platform/input/FingerPointers.h"
#include "platform/render/Renderer.h"

namespace engine {

// The browser window: the page's canvas with a WebGL 2 context, the GL renderer, and the
// page's touch, mouse and keyboard events fed to the UI and the touch input layer through
// the same router as the desktop window. The canvas fills the page at the device's pixel
// ratio, capped so a phone's screen does not cost more pixels than a frame can afford.
class WebWindow final : public AppWindow {
  public:
    WebWindow() = default;
    ~WebWindow() override;

    std::string Create(const AppOptions& options) override;
    bool PumpEvents() override;
    void RenderFrame() override;
    std::string SaveScreenshot(const std::string& path) override;
    glm::ivec2 Size() const override { return size_; }
    bool Shows() const override { return true; }
    void SetFocusHandler(std::function<void(bool focused)> handler) override {
        onFocusChanged_ = std::move(handler);
    }

    // The most pixels the canvas is given, and the highest pixel ratio used.
    static constexpr double kMaxPixels = 2560.0 * 1440.0;
    static constexpr double kMaxPixelRatio = 2.0;

  private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);

    void ListenToThePage();
    void FitCanvas();
    // Reads the page's safe-area insets into the UI's screen.
    void TakeSafeInsets();
    void Hidden();
    void TakeTypedText();
    glm::vec2 CanvasToDrawable(double x, double y) const;

    // Cleared when: the window is destroyed.
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<Renderer> renderer_;
    WindowInputRouter router_;
    std::function<void(bool)> onFocusChanged_;
    glm::ivec2 size_{1280, 720};
    glm::dvec2 cssSize_{1280.0, 720.0};
    bool fitPending_ = true;
    bool upright_ = false;
    // Frames since the insets were last read. Cleared when: they are read.
    int framesSinceInsets_ = 0;
    static constexpr int kFramesBetweenInsets = 30;  // portrait: the page shows its prompt over the game
    bool typing_ = false;  // the page's text field has the keyboard; follows the focused field
    // Page touch identifiers to our pointer ids 1, 2, ... Cleared when: each finger lifts.
    FingerPointers fingers_;
};

}  // namespace engine
