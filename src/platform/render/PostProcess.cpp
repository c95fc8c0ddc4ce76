/*
 * Draws the world into an off-screen picture and then puts that picture on the window. Init builds
 * two programs and the empty vertex array once; each frame calls Begin for a framebuffer, draws
 * the world into it and calls Finish. Begin keeps its targets from frame to frame and remakes them
 * when the size or sample count differs from the last call. Finish reads the handles and size
 * Begin stored, so it must follow a Begin in the same GL context, and it picks the plain copy when
 * neither effect is on.
 */
#include "platform/render/PostProcess.h"

namespace engine {

namespace {

// One oversized triangle made from the vertex index, with no buffer behind it. Indices 0, 1 and 2
// give p = (0,0), (2,0), (0,2), so clip corners (-1,-1), (3,-1), (-1,3); the part on screen has
// vUv running from 0 to 1.
const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour effect: a warm, slightly punchier film look with a soft vignette.
const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform int uGrade;
uniform int uDither;
uniform float uTime;
uniform vec2 uTexel;
layout(location = 0) out vec4 outColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb;
    if (uGrade == 1) {
        float luma = dot(c, vec3(0.299, 0.587, 0.114));
        vec3 shadows = vec3(0.92, 0.98, 1.06);
        vec3 highlights = vec3(1.10, 1.00, 0.84);
        c *= mix(shadows, highlights, smoothstep(0.1, 0.8, luma));
        c = mix(vec3(luma), c, 1.22);
        c = (c - 0.5) * 1.12 + 0.5;
        vec2 d = vUv - 0.5;
        c *= 1.0 - 0.55 * dot(d, d);
    }
    if (uDither == 1) {
        // A touch of noise hides the banding of 8-bit gradients (the sky).
        float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
        c += (noise - 0.5) / 255.0;
    }
    outColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// The plain copy: the picture scaled to the window as one textured rectangle. The software
// rasteriser draws a rectangle with a bare texture lookup on a cheaper path than a framebuffer
// blit or a screen-covering triangle, with the same filtered look.
const char* kCopyVertex = R"(
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
void main() {
    vUv = kCorners[gl_VertexID];
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
layout(location = 0) out vec4 outColor;
void main() {
    outColor = texture(uSource, vUv);
}
)";

}  // namespace

// The GL context must still be current here, since every call deletes a GL object.
PostProcess::~PostProcess() {
    Release();
    glDeleteVertexArrays(1, &emptyVao_);
}

// Returns the first build error and stops, so a failed Init leaves the uniform locations and the
// vertex array unset.
std::string PostProcess::Init() {
    if (std::string error = present_.Build("present", kPresentVertex, kPresentFragment); !error.empty()) {
        return error;
    }
    if (std::string error = copy_.Build("copy", kCopyVertex, kCopyFragment); !error.empty()) {
        return error;
    }
    gradeUniform_ = present_.Uniform("uGrade");
    ditherUniform_ = present_.Uniform("uDither");
    timeUniform_ = present_.Uniform("uTime");
    sourceUniform_ = present_.Uniform("uSource");
    texelUniform_ = present_.Uniform("uTexel");
    copySourceUniform_ = copy_.Uniform("uSource");
    // A core profile refuses to draw with no vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVao_);
    return "";
}

// GL ignores name 0 in these deletes, so either set of targets may be absent. Zeroing the handles
// matters: Begin and Finish test msaaFbo_ to learn whether the picture is multisampled.
void PostProcess::Release() {
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteTextures(1, &colorTexture_);
    glDeleteRenderbuffers(1, &depthBuffer_);
    glDeleteFramebuffers(1, &msaaFbo_);
    glDeleteRenderbuffers(1, &msaaColor_);
    glDeleteRenderbuffers(1, &msaaDepth_);
    resolveFbo_ = colorTexture_ = depthBuffer_ = msaaFbo_ = msaaColor_ = msaaDepth_ = 0;
}

// samples_ starts at -1, so the first call with a real sample count builds the targets. The
// framebuffer is returned, not reliably bound: when nothing changed no bind happens, so the caller
// binds it.
GLuint PostProcess::Begin(glm::ivec2 size, int samples) {
    if (size != size_ || samples != samples_) {
        Release();
        size_ = size;
        samples_ = samples;
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, which this texture lacks. Linear filtering
        // also smooths the scaling to the window, and clamping keeps the opposite edge from
        // bleeding in.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
        // With one sample the world is drawn straight into the sampled texture, so its framebuffer
        // needs the depth buffer. Otherwise depth belongs to the multisampled one and the resolve
        // target holds colour alone.
        if (samples <= 1) {
            glGenRenderbuffers(1, &depthBuffer_);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        } else {
            glGenFramebuffers(1, &msaaFbo_);
            glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
            glGenRenderbuffers(1, &msaaColor_);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
            glGenRenderbuffers(1, &msaaDepth_);
            glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        }
    }
    return msaaFbo_ ? msaaFbo_ : resolveFbo_;
}

void PostProcess::Finish(glm::ivec2 windowSize, bool colorGrading, bool dither, float time) {
    if (msaaFbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // A multisample resolve cannot scale, so both rectangles are the picture's size; scaling
        // to the window happens in the draw below.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glBindVertexArray(emptyVao_);
    if (!colorGrading && !dither) {
        copy_.Use();
        glUniform1i(copySourceUniform_, 0);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        return;
    }
    present_.Use();
    glUniform1i(sourceUniform_, 0);
    // Grading darkens towards the edges: at a corner d is (0.5, 0.5), so the factor is 1 - 0.55 *
    // 0.5 = 0.725.
    glUniform1i(gradeUniform_, colorGrading ? 1 : 0);
    glUniform1i(ditherUniform_, dither ? 1 : 0);
    glUniform1f(timeUniform_, time);
    glUniform2f(texelUniform_, 1.0f / float(size_.x), 1.0f / float(size_.y));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
