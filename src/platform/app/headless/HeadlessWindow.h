#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/app/AppWindow.h"

namespace engine {

// No window, no input, no pixels: the size of the reference canvas.
class HeadlessWindow final : public AppWindow {
  public:
    std::string Create(const AppOptions& options) override;
    bool PumpEvents() override { return true; }
    void RenderFrame() override {}
    std::string SaveScreenshot(const std::string& path) override;
    glm::ivec2 Size() const override { return size_; }
    bool Shows() const override { return false; }

  private:
    glm::ivec2 size_{1280, 720};
};

}  // namespace engine
