#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/app/AppWindow.h"
#include "platform/app/WindowInputRouter.h"
#include "platform/input/FingerPointers.h"
#include "platform/render/Renderer.h"

namespace engine {

// The desktop window: SDL2 with an OpenGL 3.3 core context, the GL renderer, and
// the event pump that feeds touches, the mouse and the keyboard to the UI and the
// touch input layer.
class SdlWindow final : public AppWindow {
  public:
    // Starts making what the first screens will need (their letters), so an app makes its
    // window first and opens it once its services are in.
    SdlWindow();
    ~SdlWindow() override;

    std::string Create(const AppOptions& options) override;
    bool PumpEvents() override;
    void RenderFrame() override;
    std::string SaveScreenshot(const std::string& path) override;
    int MeshRenderersDrawn() const override { return renderer_->stats().meshRenderersAfterCulling; }
    glm::ivec2 Size() const override;
    bool Shows() const override { return true; }

    // Called with false when the window loses the focus (another app, a minimise) and
    // true when it comes back. The game pauses a running mission here.
    std::function<void(bool focused)> onFocusChanged;

    WindowInputRouter& input() { return router_; }
    SDL_Window* sdlWindow() const { return window_; }
    Renderer& renderer() { return *renderer_; }

    // Writes RGBA rows (top first) as a PNG. Returns "" or what went wrong.
    static std::string WritePng(const std::string& path, glm::ivec2 size,
                                const std::vector<unsigned char>& rgba);

  private:
    // SDL's video and events, started in turn with the sound device's opening.
    std::string StartVideo();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void HandleKey(const SDL_KeyboardEvent& event);
    void Resized();
    // Pixels a point on the window's screen: the option's, else the desktop's scale or density.
    float PixelsPerPoint() const;
    void SyncTextEntry();
    glm::vec2 MouseToDrawable(int x, int y) const;

    // Cleared when: the window is destroyed.
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    WindowInputRouter router_;
    bool typing_ = false;  // SDL's text entry is on; follows the focused field each pump
    // SDL finger ids to our pointer ids 1, 2, ... Cleared when: each finger lifts.
    FingerPointers fingers_;
    bool sdlStarted_ = false;
    // From the options at Create. Cleared when: never.
    std::optional<float> givenPixelsPerPoint_;
};

}  // namespace engine
