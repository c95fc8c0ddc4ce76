#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Draws a frame of the loaded scenes and their UI into the current window. One
// backend per graphics API behind this; the null one draws nothing and costs nothing.
class Renderer {
  public:
    struct Stats {
        int sceneDrawCalls = 0;
        int uiDrawCalls = 0;
        int sceneTriangles = 0;
        // Mesh renderers in the camera's view after frustum culling (what the scenery costs a frame).
        int meshRenderersAfterCulling = 0;
        glm::ivec2 target{0};        // the 3D picture's pixels
        float adaptiveScale = 1.0f;  // of the lines the quality and resolution ask for
    };

    virtual ~Renderer() = default;
    // Needs a current context. Returns "" or what went wrong.
    virtual std::string Init() = 0;
    // Draws into the window's back buffer of `drawable` pixels.
    virtual void Render(glm::ivec2 drawable) = 0;
    // The back buffer as RGBA rows, top row first.
    virtual bool ReadPixels(glm::ivec2 drawable, std::vector<unsigned char>& rgba) = 0;
    virtual Stats stats() const = 0;
};

class NullRenderer final : public Renderer {
  public:
    std::string Init() override { return ""; }
    void Render(glm::ivec2) override {}
    bool ReadPixels(glm::ivec2, std::vector<unsigned char>&) override { return false; }
    Stats stats() const override { return {}; }
};

// The OpenGL 3.3 core (and ES 3.0) backend.
std::unique_ptr<Renderer> MakeGlRenderer();

}  // namespace engine
