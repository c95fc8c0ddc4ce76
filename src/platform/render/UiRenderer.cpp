/*
 * Turns the shown canvases into triangle lists and draws them in up to two passes, one into the
 * world's picture and one over the window. Prepare has to come first: it walks the canvases in
 * order, turns graphics into vertices and texture batches, and makes the glyphs they need.
 * SubmitWithWorld and Submit then replay those lists, and whichever draws first uploads the atlas
 * and both layers. Batches keep the paint order, so neighbours share a draw call just when they
 * use the same texture. The atlas texture doubles as the mark of a text batch.
 */
#include "platform/render/UiRenderer.h"

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameClock.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteSet.h"
#include "platform/render/UiGeometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

namespace engine {

namespace {

// Maps window pixels, y down, to clip space, y up. On a 1280x720 screen the pixel (640, 0) becomes
// (0, 1), the middle of the top edge.
const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aLocal;
layout(location = 5) in vec3 aShape;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vLocal;
out vec3 vShape;
out float vMode;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vLocal = aLocal;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// With TEXT, a distance of 0.5 is the letter's edge and 0.36 the outline's outer edge, and fwidth
// keeps both soft over about a pixel at any size. Without it, a positive radius cuts rounded
// corners by distance. For a half size of 50x20 and radius 10, the point (50, 0) lies on the edge
// and keeps half its alpha, while the corner (50, 20) is about 4 pixels outside and gets none.
const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vLocal;
in vec3 vShape;
in float vMode;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
void main() {
    vec4 color;
#ifdef TEXT
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.002);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    if (vOutline.a > 0.0) {
        float edge = smoothstep(0.36 - w, 0.36 + w, d);
        float alpha = max(vColor.a * fill, vOutline.a * edge);
        color = vec4(mix(vOutline.rgb, vColor.rgb, fill), alpha);
    } else {
        color = vec4(vColor.rgb, vColor.a * fill);
    }
#else
    color = texture(uTexture, vUv) * vColor;
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
#endif
    outColor = color;
}
)";

glm::vec4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// Needs the GL context still current. GL ignores the name 0, so a renderer whose Init stopped
// early can be destroyed too.
UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteTextures(1, &atlasTexture_);
}

// The generation is read before the files, so fonts replaced during the load still count as newer
// and are picked up by a later Prepare. The order matters below as well: the vertex layout and
// atlas texture are made once both programs have built.
std::string UiRenderer::Init() {
    fontsGeneration_ = FontSet::FilesGeneration();
    if (std::string error = fonts_.Load(); !error.empty()) {
        return error;
    }
    // The software rasteriser shades both sides of a branch: text and pictures get a program each
    // rather than one that picks per pixel.
    for (auto [program, name, defines] :
         {std::tuple{&pictures_, "ui", ""}, std::tuple{&text_, "ui text", "#define TEXT\n"}}) {
        // The define goes in front of the fragment source alone; both programs share the vertex
        // shader and so the same attribute layout.
        if (std::string error =
                program->shader.Build(name, kUiVertex, (std::string(defines) + kUiFragment).c_str());
            !error.empty()) {
            return error;
        }
        program->screen = program->shader.Uniform("uScreen");
        program->texture = program->shader.Uniform("uTexture");
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = GLsizei(sizeof(Vertex));
    // glVertexAttribPointer records the buffer bound at that moment, so vbo_ must be bound before
    // these calls. DrawLayer can then bind just the vertex array.
    auto attribute = [stride](GLuint index, GLint count, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    // The indices must match the layout locations in kUiVertex, and the counts the float members
    // of Vertex. A change to one needs the other two changed as well.
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, outline));
    attribute(4, 2, offsetof(Vertex, local));
    attribute(5, 3, offsetof(Vertex, shape));
    attribute(6, 1, offsetof(Vertex, mode));
    glBindVertexArray(0);
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // GL's default minifying filter expects mipmaps. The atlas uploads level 0 alone, so without
    // this the texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    screen_.vertices.reserve(16384);
    screen_.batches.reserve(256);
    return "";
}

// Sends the whole atlas again when its version has moved since the last upload, and costs one
// comparison otherwise.
void UiRenderer::UploadAtlas() {
    if (atlasVersion_ == atlas_.version()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Texels are one byte and rows are packed. Under the default alignment of 4, a row of 510
    // texels would be read as 512 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.width(), atlas_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_.pixels().data());
    atlasVersion_ = atlas_.version();
}

// Dereferences the fonts already loaded to get their paths, so Init must have succeeded. It runs
// at the start of Prepare, before any text of the frame is measured or drawn.
void UiRenderer::LoadFontsAgainIfReplaced() {
    if (fontsGeneration_ == FontSet::FilesGeneration()) {
        return;
    }
    // Stored before the attempt, so a failed load is not repeated each frame but waits for the
    // next change of generation.
    fontsGeneration_ = FontSet::FilesGeneration();
    FontSet whole;
    if (std::string error = whole.Load(fonts_.regular->path(), fonts_.bold->path()); !error.empty()) {
        Log::Warning("The whole fonts did not load, texts keep the shipped letters: " + error);
        return;
    }
    // Loading into a local set leaves fonts_ usable on failure. After the swap the cached glyphs
    // belong to the old fonts, so the atlas is emptied with it.
    fonts_ = std::move(whole);
    atlas_.Clear();
}

// Rebuilds both layers from nothing. Resetting uploaded_ makes the next pass that draws send the
// new vertices instead of reusing the last frame's.
void UiRenderer::Prepare(glm::ivec2 screen, GlResources& resources, SpriteSet& sprites) {
    LoadFontsAgainIfReplaced();
    screen_.Clear();
    world_.Clear();
    uploaded_ = false;
    drawCalls_ = 0;
    coversScreen_ = false;
    CollectCanvases(canvases_);
    for (const Canvas* canvas : canvases_) {
        ForEachDrawnGraphic(*canvas, [&](const UiDrawItem& item) {
            if (Covers(item, screen)) {
                // Nothing drawn before an opaque full-screen rect can be seen.
                screen_.Clear();
                world_.Clear();
                coversScreen_ = true;
            }
            // The covering item is laid out after the clear, so it becomes the first shape left
            // and later graphics still go on top of it.
            DrawItem(item, resources, sprites);
        });
    }
}

// Answers true just when the item surely hides what is below; a false answer merely costs drawing
// hidden pixels. Text, rounded corners, partial fills and images with a sprite, which may have
// clear pixels, are refused.
bool UiRenderer::Covers(const UiDrawItem& item, glm::ivec2 screen) {
    const Graphic& graphic = *item.graphic;
    if (graphic.cornerRadius > 0.0f || dynamic_cast<const Text*>(&graphic)) {
        return false;
    }
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        const bool whole = image->type == Image::Type::Simple || image->fillAmount() >= 1.0f;
        if (!image->sprite().empty() || !whole) {
            return false;
        }
    }
    const UiRect& r = item.screenRect;
    // Both alphas count: an opaque colour on an item faded to 0.5 gives 0.5 and does not cover.
    // The rect may reach past the screen's edges.
    return graphic.DrawColor().a * item.alpha >= 0.999f && r.x <= 0.0f && r.y <= 0.0f &&
           r.x + r.width >= float(screen.x) && r.y + r.height >= float(screen.y);
}

void UiRenderer::SubmitWithWorld(glm::ivec2 screen, GLuint framebuffer, glm::ivec2 size) {
    DrawLayer(world_, 0, screen, framebuffer, size);
}

void UiRenderer::Submit(glm::ivec2 screen) {
    // Batches count from the start of their own layer, but the world's vertices come first in the
    // buffer. With 600 of those, a screen batch starting at 0 is drawn from vertex 600.
    // Framebuffer 0 is the window's.
    DrawLayer(screen_, GLsizei(world_.vertices.size()), screen, 0, screen);
}

void UiRenderer::UploadVertices() {
    if (uploaded_) {
        return;
    }
    uploaded_ = true;
    // Glyphs met this frame are in the atlas now; it goes up once before the draw.
    UploadAtlas();
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t worldBytes = world_.vertices.size() * sizeof(Vertex);
    const size_t bytes = worldBytes + screen_.vertices.size() * sizeof(Vertex);
    if (bytes > bufferBytes_) {
        // Doubling leaves room to grow, so a UI that gains a few shapes a frame does not
        // reallocate each time. A null pointer just reserves storage; the data follows below. The
        // buffer does not shrink.
        bufferBytes_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bufferBytes_), nullptr, GL_STREAM_DRAW);
    }
    // The world's graphics first, then the rest: one buffer, written once, for both passes.
    if (worldBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(worldBytes), world_.vertices.data());
    }
    if (bytes > worldBytes) {
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(worldBytes), GLsizeiptr(bytes - worldBytes),
                        screen_.vertices.data());
    }
}

void UiRenderer::DrawLayer(const Layer& layer, GLsizei base, glm::ivec2 screen, GLuint framebuffer,
                           glm::ivec2 size) {
    // An empty layer leaves GL untouched: no upload, no framebuffer bound, no state changed.
    if (layer.vertices.empty()) {
        return;
    }
    UploadVertices();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // Graphics are painted in list order, so depth must not reject later ones, and with culling
    // off the winding of a triangle does not matter.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of ONE, so an opaque target stays opaque: alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1. With SRC_ALPHA it would fall to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Positions stay in the window's pixels: the viewport brings them to a smaller picture.
    for (const Program* program : {&text_, &pictures_}) {
        program->shader.Use();
        glUniform2f(program->screen, float(screen.x), float(screen.y));
        glUniform1i(program->texture, 0);
    }
    // The loop above ends on pictures_, so that program is the one in use. Reordering the loop
    // without changing this would draw the first picture batch with the text program.
    const Program* current = &pictures_;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const Batch& batch : layer.batches) {
        // Glyphs, and only glyphs, are drawn from the atlas.
        const Program* wanted = batch.texture == atlasTexture_ ? &text_ : &pictures_;
        if (wanted != current) {
            wanted->shader.Use();
            current = wanted;
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, base + batch.first, batch.count);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // Depth testing and culling are left off here, so a later pass that needs them has to enable
    // them itself.
    glDisable(GL_BLEND);
}

void UiRenderer::DrawItem(const UiDrawItem& item, GlResources& resources, SpriteSet& sprites) {
    if (item.screenRect.width <= 0.0f || item.screenRect.height <= 0.0f) {
        return;
    }
    // Must be set before any shape is added: UseTexture, AddShape and AddGlyphQuad all append
    // through into_.
    into_ = item.graphic->drawnWithWorld ? &world_ : &screen_;
    if (auto* text = dynamic_cast<const Text*>(item.graphic)) {
        DrawText(*text, item);
    } else if (auto* image = dynamic_cast<const Image*>(item.graphic)) {
        DrawImage(*image, item, resources, sprites);
    } else {
        DrawPlain(*item.graphic, item, resources);
    }
}

// Call before pushing vertices, since a new batch starts at the current vertex count; the caller
// then raises its count. Shapes with textures A, B, A make three batches, because joining both A's
// would change what lies on top.
void UiRenderer::UseTexture(GLuint texture) {
    const auto first = GLsizei(into_->vertices.size());
    if (into_->batches.empty() || into_->batches.back().texture != texture) {
        into_->batches.push_back(Batch{texture, first, 0});
    }
}

void UiRenderer::AddShape(const std::vector<glm::vec2>& triangles, const UiRect& rect, glm::vec4 color,
                          float radius, GLuint texture) {
    // An alpha of 0.002 is about half a step of an 8-bit channel, so such a shape would leave no
    // visible trace.
    if (triangles.empty() || color.w <= 0.002f) {
        return;
    }
    UseTexture(texture);
    const glm::vec2 centre = rect.center();
    const glm::vec2 half = rect.size() * 0.5f;
    // A radius larger than the shorter half side would break the corner distance. A 100x20 rect
    // asking for 30 gets 10 and becomes a pill.
    radius = std::min(radius, std::min(half.x, half.y));
    for (const glm::vec2& p : triangles) {
        // Texture coordinates come from the place in the whole rect, so a partial fill reveals
        // part of the sprite instead of squeezing it. A point 50 pixels into a 200-pixel width
        // gets 0.25. The lower bound keeps a zero size from dividing.
        const glm::vec2 uv = (p - rect.min()) / glm::max(rect.size(), glm::vec2(1e-6f));
        into_->vertices.push_back(
            Vertex{p, uv, color, glm::vec4(0.0f), p - centre, glm::vec3(half, radius), 0.0f});
    }
    into_->batches.back().count += GLsizei(triangles.size());
}

void UiRenderer::DrawPlain(const Graphic& graphic, const UiDrawItem& item, GlResources& resources) {
    glm::vec4 color = ToVec(graphic.DrawColor());
    color.w *= item.alpha;
    triangles_.clear();
    ui_geometry::AppendRect(item.screenRect, triangles_);
    // The corner radius is in canvas units and the rect already in pixels, hence the scale. The
    // white texture leaves the colour as it is.
    AddShape(triangles_, item.screenRect, color, graphic.cornerRadius * item.canvas->ScaleFactor(),
             resources.WhiteTexture());
}

void UiRenderer::DrawImage(const Image& image, const UiDrawItem& item, GlResources& resources,
                           SpriteSet& sprites) {
    glm::vec4 color = ToVec(image.DrawColor());
    color.w *= item.alpha;
    const TexturePtr& sprite = sprites.Find(image.sprite());
    UiRect rect = item.screenRect;
    if (sprite && image.preserveAspect) {
        // Replaces the item's rect for everything below, so fill, corners and texture coordinates
        // follow the fitted picture. A 200x100 sprite has aspect 2 and takes 300x150 of a 300x300
        // rect.
        rect = ui_geometry::FitAspect(rect, float(sprite->width) / float(std::max(sprite->height, 1)));
    }
    triangles_.clear();
    if (image.type == Image::Type::Filled) {
        ui_geometry::AppendFill(rect, image.fillMethod, image.fillOrigin, image.fillClockwise,
                                image.fillAmount(), triangles_);
    } else if (const auto& shown = coverage_.For(sprite, rect.size()); !shown.empty()) {
        // Only where the picture shows: the whole rect's pixels, far fewer of them blended.
        for (const SpriteCoverage::Rect& part : shown) {
            // Parts are fractions of the rect: 0.25 to 0.75 of a 200-pixel width covers pixels 50
            // to 150. AddShape still gets the whole rect, so the pieces join into one undistorted
            // picture.
            const glm::vec2 min = rect.min() + part.min * rect.size();
            const glm::vec2 max = rect.min() + part.max * rect.size();
            ui_geometry::AppendRect(UiRect{min.x, min.y, max.x - min.x, max.y - min.y}, triangles_);
        }
    } else {
        ui_geometry::AppendRect(rect, triangles_);
    }
    AddShape(triangles_, rect, color, image.cornerRadius * item.canvas->ScaleFactor(),
             resources.TextureFor(sprite));
}

// Expects UseTexture to have opened the atlas batch already, as it raises the last batch's count.
// The four corners become two triangles sharing the diagonal from min to max.
void UiRenderer::AddGlyphQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                              glm::vec4 outline) {
    const Vertex corners[4] = {
        {min, uvMin, color, outline, {}, {}, 1.0f},
        {{max.x, min.y}, {uvMax.x, uvMin.y}, color, outline, {}, {}, 1.0f},
        {max, uvMax, color, outline, {}, {}, 1.0f},
        {{min.x, max.y}, {uvMin.x, uvMax.y}, color, outline, {}, {}, 1.0f},
    };
    for (int index : {0, 1, 2, 0, 2, 3}) {
        into_->vertices.push_back(corners[index]);
    }
    into_->batches.back().count += 6;
}

void UiRenderer::DrawText(const Text& text, const UiDrawItem& item) {
    glm::vec4 color = ToVec(text.DrawColor());
    color.w *= item.alpha;
    // A focused field shows its caret after its text, or before the placeholder while empty.
    const TextInput* input = text.node().GetComponentInParent<TextInput>();
    const bool focused = input && input->focused();
    const bool placeholderShown =
        focused && input->text().empty() && input->placeholder && input->placeholder->IsActiveAndEnabled();
    const bool caretAfter = focused && !placeholderShown && input->textComponent.get() == &text;
    const bool caretBefore = placeholderShown && input->placeholder.get() == &text;
    const bool caret = caretAfter || caretBefore;
    // Empty text goes on when it carries the caret, so a focused field with nothing typed still
    // shows where typing will go.
    if (color.w <= 0.002f || (text.text().empty() && !caret)) {
        return;
    }
    const Font& font = fonts_.Get(text.bold);
    const float scale = item.canvas->ScaleFactor();
    float size = text.fontSize * scale;
    if (text.bestFit) {
        // Measures in its own scratch layout; layout_ is then built once with the size that was
        // chosen.
        size = TextLayout::BestFitSize(font, text.text(), size, item.screenRect, text.wrap, fitScratch_);
    }
    layout_.Build(font, text.text(), size, item.screenRect, text.alignment, text.wrap);
    // A zero alpha is what turns the outline off in the shader, so text without one needs no
    // separate batch.
    glm::vec4 outline = text.outline ? ToVec(text.outlineColor) : glm::vec4(0.0f);
    outline.w *= item.alpha;
    UseTexture(atlasTexture_);
    // Added before the glyphs so the plates lie beneath the letters.
    if (text.backing.a > 0.0f) {
        DrawBacking(layout_, ToVec(text.backing) * glm::vec4(1.0f, 1.0f, 1.0f, item.alpha));
    }
    for (const TextLayout::Glyph& glyph : layout_.glyphs) {
        const GlyphAtlas::Entry entry = atlas_.Find(font, glyph.codepoint);
        if (entry.size.x <= 0.0f) {
            continue;
        }
        // A glyph added to a full atlas starts a new one; the batch's texture is the same object.
        const glm::vec2 min = glyph.position + entry.offset * size;
        // Entry sizes and offsets are fractions of the font size, so one atlas glyph serves all
        // sizes: 0.5 wide at 32 pixels is drawn 16 pixels wide.
        AddGlyphQuad(min, min + entry.size * size, entry.uvMin, entry.uvMax, color, outline);
    }
    if (caret) {
        // The caret takes the text's colour but at least 0.9 alpha, so it stays clear beside a
        // faint placeholder.
        DrawCaret(layout_, glm::vec4(glm::vec3(color), std::max(color.w, 0.9f)), caretBefore);
    }
}

// Plates sample a single atlas texel at all four corners, which lets them share the text's batch
// and program. At size 20 a plate reaches 6 pixels past the line's sides, 19 above the baseline
// and 6 below it.
void UiRenderer::DrawBacking(const TextLayout& layout, glm::vec4 color) {
    const glm::vec2 solid = GlyphAtlas::SolidTexel();
    const float pad = std::round(layout.size * 0.3f);
    for (const TextLayout::Line& line : layout.lines) {
        if (line.width <= 0.0f) {
            continue;
        }
        // From above the capitals to below the descenders, so the plates of two lines meet.
        const float top = std::floor(line.baseline - layout.size * 0.95f);
        const float bottom = std::ceil(line.baseline + layout.size * 0.3f);
        AddGlyphQuad({std::floor(line.left - pad), top}, {std::ceil(line.left + line.width + pad), bottom},
                     solid, solid, color, glm::vec4(0.0f));
    }
}

void UiRenderer::DrawCaret(const TextLayout& layout, glm::vec4 color, bool beforeText) {
    // Blinks on the real clock, so it keeps blinking while the game is paused.
    if (std::fmod(GameClock::realNow, 1.0) > 0.55 || layout.lines.empty()) {
        return;
    }
    const TextLayout::Line& line = beforeText ? layout.lines.front() : layout.lines.back();
    // Whole pixels, so the bar stays one crisp line.
    const float x = std::floor(beforeText ? line.left - layout.size * 0.12f
                                          : line.left + line.width + layout.size * 0.06f);
    // Two pixels at least, so small text keeps a visible bar: size 20 gives 1.4, raised to 2, and
    // size 50 gives 4.
    const float width = std::max(2.0f, std::round(layout.size * 0.07f));
    const float top = std::floor(line.baseline - layout.size * 0.8f);
    const glm::vec2 solid = GlyphAtlas::SolidTexel();
    AddGlyphQuad({x, top}, {x + width, top + std::round(layout.size)}, solid, solid, color, glm::vec4(0.0f));
}

}  // namespace engine
