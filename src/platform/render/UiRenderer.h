#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include "platform/render/GlApi.h"

#include "platform/render/Font.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShader.h"
#include "platform/render/SpriteCoverage.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/UiTree.h"

namespace engine {

class Image;
class SpriteSet;
class Text;

// Draws every shown UI graphic over the frame, canvas by canvas, in screen pixels:
// rects and sprites with rounded corners, filled rings and bars, and text from the
// signed-distance glyph atlas (crisp at any size, with an outline when asked). Graphics drawn
// with the world (Graphic::drawnWithWorld) go into the world's picture instead, beneath the rest.
class UiRenderer {
  public:
    ~UiRenderer();
    // Returns "" or why the fonts or the shader could not be made.
    std::string Init();

    // Lays out this frame's UI (making any glyphs it needs) without drawing it.
    void Prepare(glm::ivec2 screen, GlResources& resources, SpriteSet& sprites);
    // True when an opaque rect of the prepared UI covers the whole screen: the 3D
    // picture under it need not be drawn (the menus).
    bool coversScreen() const { return coversScreen_; }
    // Draws the prepared graphics drawn with the world into `framebuffer` (the world's picture,
    // `size` pixels for the window's `screen`), after the world and before it is brought up.
    void SubmitWithWorld(glm::ivec2 screen, GLuint framebuffer, glm::ivec2 size);
    // Draws the rest of what Prepare laid out over the window's framebuffer of `screen` pixels.
    void Submit(glm::ivec2 screen);

    int drawCalls() const { return drawCalls_; }

  private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 outline;
        glm::vec2 local;  // from the shape's centre, pixels
        glm::vec3 shape;  // half size and corner radius, pixels (radius 0: square)
        float mode;       // 0 picture, 1 distance-field text
    };
    struct Batch {
        GLuint texture;
        GLsizei first;
        GLsizei count;
    };
    // What one pass draws. Cleared when: every Prepare (the storage is kept).
    struct Layer {
        std::vector<Vertex> vertices;
        std::vector<Batch> batches;
        void Clear() {
            vertices.clear();
            batches.clear();
        }
    };

    static bool Covers(const UiDrawItem& item, glm::ivec2 screen);
    void DrawItem(const UiDrawItem& item, GlResources& resources, SpriteSet& sprites);
    void DrawImage(const Image& image, const UiDrawItem& item, GlResources& resources, SpriteSet& sprites);
    void DrawPlain(const Graphic& graphic, const UiDrawItem& item, GlResources& resources);
    void DrawText(const Text& text, const UiDrawItem& item);
    void DrawBacking(const TextLayout& layout, glm::vec4 color);
    void DrawCaret(const TextLayout& layout, glm::vec4 color, bool beforeText);
    void AddShape(const std::vector<glm::vec2>& triangles, const UiRect& rect, glm::vec4 color, float radius,
                  GLuint texture);
    void AddGlyphQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                      glm::vec4 outline);
    void UseTexture(GLuint texture);
    // Sends both layers' vertices once a frame, before the first pass that draws.
    void UploadVertices();
    void DrawLayer(const Layer& layer, GLsizei base, glm::ivec2 screen, GLuint framebuffer, glm::ivec2 size);
    void UploadAtlas();
    void LoadFontsAgainIfReplaced();

    struct Program {
        GlShader shader;
        GLint screen = -1, texture = -1;
    };
    Program pictures_;  // rects and sprites, rounded or square
    Program text_;      // distance-field glyphs and the caret

    GLuint vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
    uint64_t atlasVersion_ = 0;
    FontSet fonts_;
    uint64_t fontsGeneration_ = 0;  // of the files fonts_ were loaded from
    GlyphAtlas atlas_;
    Layer screen_;
    Layer world_;
    // The layer the graphic being laid out goes to. Set when: every graphic.
    Layer* into_ = &screen_;
    // Cleared when: every Prepare.
    bool uploaded_ = false;
    SpriteCoverage coverage_;
    // Per-frame scratch, kept to reuse its storage. Cleared when: every Draw.
    std::vector<glm::vec2> triangles_;
    std::vector<Canvas*> canvases_;
    TextLayout layout_;
    TextLayout fitScratch_;
    size_t bufferBytes_ = 0;
    int drawCalls_ = 0;
    bool coversScreen_ = false;
};

}  // namespace engine
