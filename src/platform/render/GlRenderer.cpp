#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/render/SpriteSet.h"

namespace engine {

std::unique_ptr<Renderer> MakeGlRenderer() {
    return std::make_unique<GlRenderer>();
}

std::string GlRenderer::Init() {
    resources_ = std::make_unique<GlResources>();
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largestTarget_);
    // A window without a depth buffer (the page's canvas asks for none: its compositing pays for
    // one every frame) gets the world through the off-screen picture, which has its own.
    GLint depthType = GL_NONE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &depthType);
    windowHasDepth_ = depthType != GL_NONE;
    if (std::string error = scene_.Init(); !error.empty()) {
        return error;
    }
    if (std::string error = post_.Init(); !error.empty()) {
        return error;
    }
    return ui_.Init();
}

void GlRenderer::Render(glm::ivec2 drawable) {
    drawable = glm::max(drawable, glm::ivec2(1));
    if (Engine::Exists()) {
        ui_.Prepare(drawable, *resources_, Service<SpriteSet>());
    }
    const QualityCosts costs = QualityCosts::ForLevel(Device::Current().QualityLevel());
    const RenderSettings& settings = RenderSettings::Current();
    glm::ivec2 target{0};
    const bool drawsWorld = !ui_.coversScreen();
    if (!drawsWorld) {
        // A full-screen menu hides the world: skip drawing it.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawable.x, drawable.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        target = DrawWorld(drawable, costs, settings);
    }
    ui_.Submit(drawable);
    resources_->EndFrame(++frame_);
    stats_ = drawsWorld ? Stats{scene_.drawCalls(),
                                ui_.drawCalls(),
                                scene_.triangles(),
                                scene_.meshRenderersAfterCulling(),
                                target,
                                adaptive_.scale()}
                        : Stats{0, ui_.drawCalls(), 0, 0, target, adaptive_.scale()};
}

float GlRenderer::AdaptiveScale(const RenderSettings& settings) {
    if (!settings.adaptiveScale) {
        adaptive_.Reset();
        return 1.0f;
    }
    // A screenshot draws the frame again: each frame's time is told once. Frames of a menu
    // over the world say nothing of what the world costs and are not told.
    if (GameClock::frameCount != lastTimedFrame_) {
        lastTimedFrame_ = GameClock::frameCount;
        adaptive_.Feed(GameClock::realFrameTime);
    }
    return adaptive_.scale();
}

QualityCosts GlRenderer::ScaledCosts(QualityCosts costs, float adaptiveScale) {
    if (costs.shadows && adaptiveScale < 1.0f) {
        // The shadow map keeps its texels to the picture's pixels: a softer picture has no use
        // for the full map, whose drawing would stay the slow frame's largest share.
        const int scaled = int(std::lround(float(costs.shadowMapSize) * adaptiveScale / 64.0f)) * 64;
        costs.shadowMapSize = std::clamp(scaled, 256, costs.shadowMapSize);
    }
    return costs;
}

glm::ivec2 GlRenderer::DrawWorld(glm::ivec2 drawable, const QualityCosts& quality,
                                 const RenderSettings& settings) {
    snapshot_.Gather();
    const float adaptive = AdaptiveScale(settings);
    QualityCosts costs = ScaledCosts(quality, adaptive);
    const glm::ivec2 full =
        glm::min(settings.TargetSize(drawable, costs.resolutionScale), glm::ivec2(largestTarget_));
    const glm::ivec2 target =
        glm::min(settings.TargetSize(drawable, costs.resolutionScale * adaptive), glm::ivec2(largestTarget_));
    // The picture goes straight to the window when nothing is done to it on the way:
    // the same size, no multisampling, no grading, and the window can test depth.
    const bool straight = costs.msaaSamples <= 1 && !settings.colorGrading && windowHasDepth_;
    if (straight && target == drawable) {
        scene_.Draw(snapshot_, *resources_, costs, 0, target);
        ui_.SubmitWithWorld(drawable, 0, target);
        return target;
    }
    // A picture that only the adaptive scale keeps from going straight is brought up as plainly
    // as it would have gone: the scale adds no dither the full picture never had.
    if (straight && full == drawable) {
        costs.dither = false;
    }
    const GLuint framebuffer = post_.Begin(target, costs.msaaSamples);
    scene_.Draw(snapshot_, *resources_, costs, framebuffer, target);
    ui_.SubmitWithWorld(drawable, framebuffer, target);
    post_.Finish(drawable, settings.colorGrading, costs.dither, float(GameClock::realNow));
    return target;
}

bool GlRenderer::ReadPixels(glm::ivec2 drawable, std::vector<unsigned char>& rgba) {
    const size_t row = size_t(drawable.x) * 4;
    rgba.resize(row * size_t(drawable.y));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    // GL's rows start at the bottom; pictures start at the top.
    std::vector<unsigned char> swap(row);
    for (int y = 0; y < drawable.y / 2; ++y) {
        unsigned char* top = rgba.data() + size_t(y) * row;
        unsigned char* bottom = rgba.data() + size_t(drawable.y - 1 - y) * row;
        std::copy_n(top, row, swap.data());
        std::copy_n(bottom, row, top);
        std::copy_n(swap.data(), row, bottom);
    }
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return true;
}

}  // namespace engine
