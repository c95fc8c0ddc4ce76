/*
 * Draws a scene snapshot's meshes and sky into a given framebuffer. Init compiles the programs,
 * and Draw then runs a frame in a fixed order: update the batches, work out the camera, fill the
 * shadow map if shadows are on, then opaque meshes, sky and blended meshes. Both mesh passes go
 * through GatherVisible, which culls and lists what to draw in visible_, and DrawMeshes, which
 * submits that list. The passes share GL state and the chosen program pair lit_, so each one
 * relies on what the step before it left bound or enabled.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

// Compiled in several variants: LitProgram::Build puts the SHADOWS or VERTEX_LIGHTING define and
// the PARTS count in front. aPart arrives as a float, so 0.5 is added before the cut to int:
// 2.9999 becomes 3, not 2. In the corner lighting, n.y * 0.5 + 0.5 blends ambient from ground
// (facing down, 0) to sky (facing up, 1).
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aPart;
// One matrix for a part drawn alone; one per part for a merged draw of moving parts.
uniform mat4 uModel[PARTS];
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix[PARTS];
uniform mat4 uLightViewProjection;
uniform vec2 uTextureScale;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
#ifdef SHADOWS
out vec4 vLight;
#endif
#ifdef VERTEX_LIGHTING
// The sun and sky at the corners. A flat surface takes one corner's light for the whole triangle:
// our low-poly meshes give every corner of a face the face's normal, so that is the face's light.
uniform int uUnlit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
flat out vec3 vFaceLight;
out vec3 vSmoothLight;
vec3 Lighting(vec3 normal, vec3 toCamera) {
    vec3 n = normalize(normal);
    if (dot(n, toCamera) < 0.0) {
        n = -n;
    }
    float sun = max(dot(n, uSunDirection), 0.0);
    return mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + uSunColor * sun;
}
#endif
void main() {
#if PARTS > 1
    int part = int(aPart + 0.5);
#else
    const int part = 0;
#endif
    vec4 world = uModel[part] * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix[part] * aNormal;
    vColor = aColor;
    vUv = aUv * uTextureScale;
#ifdef SHADOWS
    vLight = uLightViewProjection * world;
#endif
#ifdef VERTEX_LIGHTING
    vec3 light = uUnlit == 1 ? vec3(1.0) : Lighting(vNormal, uCameraPosition - world.xyz);
    vFaceLight = light;
    vSmoothLight = light;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Pixels outside the shadow map count as lit. The depth bias grows from 0.0008 for a surface
// facing the sun to 0.0033 for one edge-on to it, where a texel spans more depth. Fog follows the
// square of distance times density: at density 0.01, 100 units away gives 1 - exp(-1), about 0.63.
// Emission is added before the fog, so glowing and unlit surfaces fade with distance too.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
#ifdef SHADOWS
in vec4 vLight;
#endif
#ifdef VERTEX_LIGHTING
flat in vec3 vFaceLight;
in vec3 vSmoothLight;
#endif
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uFlat;
uniform int uUnlit;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
layout(location = 0) out vec4 outColor;

float SunVisibility(vec3 normal) {
#ifndef SHADOWS
    return 1.0;
#else
    if (uShadows == 0) {
        return 1.0;
    }
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    float slope = 1.0 - max(dot(normal, uSunDirection), 0.0);
    float bias = 0.0008 + 0.0025 * slope;
    // Four filtered comparisons half a texel apart: a soft edge for a quarter of a 3x3 kernel's cost.
    float d = p.z - bias;
    float h = 0.5 * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-h, -h), d)) + texture(uShadowMap, vec3(p.xy + vec2(h, -h), d)) +
                texture(uShadowMap, vec3(p.xy + vec2(-h, h), d)) + texture(uShadowMap, vec3(p.xy + vec2(h, h), d));
    return lit * 0.25;
#endif
}

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 color;
#ifdef VERTEX_LIGHTING
    color = base.rgb * (uFlat == 1 ? vFaceLight : vSmoothLight);
#else
    if (uUnlit == 1) {
        color = base.rgb;
    } else {
        vec3 n = uFlat == 1 ? cross(dFdx(vWorld), dFdy(vWorld)) : vNormal;
        n = normalize(n);
        if (dot(n, toCamera) < 0.0) {
            n = -n;
        }
        float sun = max(dot(n, uSunDirection), 0.0);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        color = base.rgb * (ambient + uSunColor * sun * SunVisibility(n));
    }
#endif
    color += uEmission;
    float d = length(toCamera) * uFogDensity;
    float fog = 1.0 - exp(-d * d);
    outColor = vec4(mix(color, uFogColor, clamp(fog, 0.0, 1.0)), base.a);
}
)";

// Takes one model matrix, so the shadow pass draws each caster separately and does not use the
// merged batches. Position stays at location 0 because the same vertex arrays serve the lit
// programs.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// The shadow framebuffer has no colour buffer, so this output is dropped and only the depth is
// kept.
const char* kDepthFragment = R"(
layout(location = 0) out vec4 outColor;
void main() {
    outColor = vec4(1.0);
}
)";

// A triangle covering the screen, made from the vertex index alone.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The view ray through each corner; interpolated across the screen it stays a ray.
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uFogColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
layout(location = 0) out vec4 outColor;
void main() {
    vec3 dir = normalize(vDirection);
    vec3 horizon = mix(uHorizon, uFogColor, 0.5);
    vec3 color;
    if (dir.y >= 0.0) {
        color = mix(horizon, uTop, pow(dir.y, 0.55));
    } else {
        color = mix(horizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    }
    float facing = max(dot(dir, uSunDirection), 0.0);
    color += uSunColor * (pow(facing, 900.0) * 1.5 + pow(facing, 12.0) * 0.18);
    outColor = vec4(color, 1.0);
}
)";

// Plane i of the frustum (a, b, c, d), pointing inward.
void ExtractPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
    // glm stores columns, so the transpose makes t[i] the matrix's row i. A point is inside when
    // -w <= x <= w, and likewise for y and z; w + x >= 0 is therefore row 3 plus row 0, the left
    // plane.
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    // Scaling each normal to length one turns the plane equation into a true distance, which
    // Visible compares with a radius.
    for (int i = 0; i < 6; ++i) {
        planes[i] /= glm::length(glm::vec3(planes[i]));
    }
}

}  // namespace

// Needs the GL context to be current, as these calls delete GL objects.
SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
}

// Builds one variant and looks up its uniforms. The defines go in front of both stages so that
// their in and out variables match; PARTS is needed by the vertex stage alone.
std::string SceneRenderer::LitProgram::Build(const char* name, const std::string& defines, int parts) {
    const std::string vertex = defines + "#define PARTS " + std::to_string(parts) + "\n" + kLitVertex;
    if (std::string error = shader.Build(name, vertex.c_str(), (defines + kLitFragment).c_str());
        !error.empty()) {
        return error;
    }
    const GLuint p = shader.program();
    auto at = [p](const char* uniform) { return glGetUniformLocation(p, uniform); };
    // The list fills LitUniforms by position, so its order must follow the struct's fields. A
    // uniform that a variant does not use gets location -1, which the glUniform calls ignore, so
    // Draw can set the same list for each variant. For an array the name gives the location of
    // element 0.
    u = {at("uModel"),          at("uViewProjection"), at("uNormalMatrix"), at("uLightViewProjection"),
         at("uTextureScale"),   at("uColor"),          at("uTexture"),      at("uFlat"),
         at("uUnlit"),          at("uEmission"),       at("uSunDirection"), at("uSunColor"),
         at("uSkyAmbient"),     at("uGroundAmbient"),  at("uFogColor"),     at("uFogDensity"),
         at("uCameraPosition"), at("uShadows"),        at("uShadowMap"),    at("uShadowTexel")};
    return "";
}

std::string SceneRenderer::Init() {
    // The software rasteriser shades both sides of a branch, even one every pixel takes the same
    // way; a frame without shadows uses a program that has no shadow lookups to skip. And it
    // gathers every vertex's matrix lane by lane when the part is picked per vertex: only the
    // merged draws of moving parts use the program that picks.
    for (auto [program, name, defines] :
         {std::tuple{&shadowedLit_, "lit", "#define SHADOWS\n"},
          std::tuple{&plainLit_, "lit without shadows", ""},
          std::tuple{&vertexLit_, "lit at the corners", "#define VERTEX_LIGHTING\n"}}) {
        if (std::string error = program->one.Build(name, defines, 1); !error.empty()) {
            return error;
        }
        // This count sizes the matrix arrays in the shader, so a moving batch must not hold more
        // parts than kPartsPerDraw.
        if (std::string error = program->parts.Build(name, defines, DrawBatches::kPartsPerDraw);
            !error.empty()) {
            return error;
        }
    }
    for (auto [shader, name, vertex, fragment] : {std::tuple{&depth_, "depth", kDepthVertex, kDepthFragment},
                                                  std::tuple{&sky_, "sky", kSkyVertex, kSkyFragment}}) {
        if (std::string error = shader->Build(name, vertex, fragment); !error.empty()) {
            return error;
        }
    }
    depthModel_ = depth_.Uniform("uModel");
    depthViewProjection_ = depth_.Uniform("uViewProjection");
    // Filled by position as well: keep the order in step with the struct's fields.
    sky_u_ = {sky_.Uniform("uInverseViewProjection"),
              sky_.Uniform("uTop"),
              sky_.Uniform("uHorizon"),
              sky_.Uniform("uGround"),
              sky_.Uniform("uFogColor"),
              sky_.Uniform("uSunDirection"),
              sky_.Uniform("uSunColor")};
    // The sky triangle has no vertex data, but a core profile still wants a vertex array bound to
    // draw it.
    glGenVertexArrays(1, &emptyVao_);
    return "";
}

// Makes the shadow map fit the wanted size, and does nothing when it already does. Draw must call
// it before DrawShadows, which takes its viewport from shadowSize_.
void SceneRenderer::EnsureShadowMap(int size) {
    if (shadowSize_ == size) {
        return;
    }
    // The names are made once; a later size change gives the same texture new storage.
    if (!shadowFbo_) {
        glGenFramebuffers(1, &shadowFbo_);
        glGenTextures(1, &shadowTexture_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what sampler2DShadow requires: a lookup returns 1 where the given depth
    // is no farther than the stored one, and linear filtering can blend neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // Depth is the only attachment. In GL 3.3 a draw or read buffer naming a missing colour
    // attachment would make the framebuffer incomplete. The setting belongs to the framebuffer and
    // lasts.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
}

// Fills the camera's part of the frame: matrices, position and culling planes. Draw itself sets
// the shadow flag and the light's matrix afterwards.
void SceneRenderer::SetUpFrame(const SceneSnapshot& scene, float aspect, Frame& frame) const {
    const Camera* camera = scene.camera;
    if (camera) {
        frame.view = glm::inverse(camera->node().WorldMatrix());
        frame.projection = camera->ProjectionMatrix(aspect);
        frame.cameraPosition = camera->node().Position();
    } else {
        // With no camera the view is from 1.7 up, looking along -Z. Draw passes the same position
        // to the batches, so the two must change together.
        frame.cameraPosition = glm::vec3(0, 1.7f, 0);
        frame.view = glm::lookAt(frame.cameraPosition, frame.cameraPosition + glm::vec3(0, 0, -1), {0, 1, 0});
        frame.projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 1000.0f);
    }
    frame.viewProjection = frame.projection * frame.view;
    // The planes come from the world-to-clip matrix, so they are in world space and Visible needs
    // world-space spheres.
    ExtractPlanes(frame.viewProjection, frame.planes);
}

// Tests a bounding sphere against the six planes. It may pass a sphere just outside a corner of
// the view, which costs a draw but loses nothing.
bool SceneRenderer::Visible(const Frame& frame, glm::vec3 centre, float radius) {
    for (const glm::vec4& plane : frame.planes) {
        // The distance is negative outside a plane. A centre 3 units outside with radius 5 is
        // kept, since -3 is not below -5; with radius 2 it is rejected.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

// The counters restart here and cover the shadow, mesh and sky draws of this call. On return depth
// writes are on, blending and face culling are off, and the depth test is still on.
void SceneRenderer::Draw(const SceneSnapshot& scene, GlResources& resources, const QualityCosts& costs,
                         GLuint target, glm::ivec2 size) {
    drawCalls_ = 0;
    triangles_ = 0;
    meshRenderersAfterCulling_ = 0;
    static const Environment kDefaultEnvironment;
    const Environment& environment = scene.environment ? *scene.environment : kDefaultEnvironment;
    // The light's direction is the way its rays travel, while the shaders and the shadow view want
    // the way towards the sun, hence the minus.
    const glm::vec3 sunDirection =
        scene.light ? -scene.light->Direction() : glm::normalize(glm::vec3(0.4f, 0.8f, 0.45f));

    // Must come before any mesh pass: GatherVisible asks batches_ about items by their index in
    // this same snapshot.
    batches_.Update(scene, scene.camera ? scene.camera->node().Position() : glm::vec3(0, 1.7f, 0));
    Frame frame;
    // The height is held to at least 1 so that an empty target does not divide by zero.
    SetUpFrame(scene, float(size.x) / float(std::max(size.y, 1)), frame);
    // A scene without a light still gets shadows, cast by the default sun.
    frame.shadows = costs.shadows && (!scene.light || scene.light->castShadows);
    if (frame.shadows) {
        EnsureShadowMap(costs.shadowMapSize);
        // Shadows cover a box around where the camera looks; a narrowed (scoped)
        // view looks farther, so the box moves out with the zoom.
        const float fov = scene.camera ? scene.camera->fieldOfView : 60.0f;
        // Half the box's width, so shadows cover 90 units across.
        const float radius = 45.0f;
        // A field of view of 60 puts the box 30 units ahead and 20 puts it 90 ahead. Wider views
        // stay at 30, and very narrow ones stop at 400.
        const float reach = glm::clamp(30.0f * 60.0f / std::max(fov, 1.0f), 30.0f, 400.0f);
        // The third column of the camera's world matrix is its backward axis, so its negative
        // looks ahead.
        const glm::vec3 forward = -glm::vec3(glm::inverse(frame.view)[2]);
        glm::vec3 centre = frame.cameraPosition + forward * reach;
        // The eye stands 200 units towards the sun from the box's centre. lookAt breaks down when
        // the up vector runs along the view, so a sun within about 8 degrees of vertical uses X as
        // up instead.
        const glm::mat4 lightView =
            glm::lookAt(centre + sunDirection * 200.0f, centre,
                        std::abs(sunDirection.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        // Snap the box to whole shadow texels so shadows do not crawl as the camera turns.
        glm::vec4 origin = lightView * glm::vec4(centre, 1.0f);
        const float texel = 2.0f * radius / float(costs.shadowMapSize);
        const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
        const glm::mat4 lightProjection = glm::ortho(snapped.x - radius, snapped.x + radius,
                                                     snapped.y - radius, snapped.y + radius, 1.0f, 400.0f);
        frame.lightViewProjection = lightProjection * lightView;
        DrawShadows(scene, resources, frame);
    }

    // Comes after the shadow pass, which leaves its own framebuffer and viewport set.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    // This colour shows where no mesh is drawn and the camera has turned the sky off; otherwise
    // the sky covers it.
    const glm::vec4 clear = scene.camera ? scene.camera->clearColor : glm::vec4(environment.fogColor, 1.0f);
    glClearColor(clear.x, clear.y, clear.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const glm::vec3 sunColor =
        scene.light ? scene.light->color * scene.light->intensity : glm::vec3(1.0f, 0.92f, 0.78f);
    // Shadows win over corner lighting: the corner-lit program has no shadow lookups.
    lit_ = frame.shadows ? &shadowedLit_ : costs.vertexLighting ? &vertexLit_ : &plainLit_;
    // A program keeps its uniforms: the frame's go into both of the pair once.
    for (const LitProgram* program : {&lit_->parts, &lit_->one}) {
        const LitUniforms& u = program->u;
        // glUniform writes to the program in use, so this comes first. The loop ends on the
        // single-part program, which DrawMeshes expects to find in use.
        program->shader.Use();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
        glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(frame.lightViewProjection));
        glUniform3fv(u.sunDirection, 1, glm::value_ptr(sunDirection));
        glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
        glUniform3fv(u.skyAmbient, 1, glm::value_ptr(environment.skyAmbient));
        glUniform3fv(u.groundAmbient, 1, glm::value_ptr(environment.groundAmbient));
        glUniform3fv(u.fogColor, 1, glm::value_ptr(environment.fogColor));
        glUniform1f(u.fogDensity, environment.fogDensity);
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
        glUniform1i(u.shadows, frame.shadows ? 1 : 0);
        glUniform1i(u.texture, 0);
        glUniform1i(u.shadowMap, 1);
        // The width of one shadow texel in texture coordinates: a map of 2048 gives about 0.00049.
        glUniform1f(u.shadowTexel, frame.shadows ? 1.0f / float(shadowSize_) : 0.0f);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, frame.shadows ? shadowTexture_ : 0);
    // Unit 0 must be the active one again, because UseMaterial binds to whichever unit is active.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawMeshes(scene, resources, frame, false);
    // The sky goes between the two mesh passes. Blended surfaces write no depth, so a sky drawn
    // after them would paint over those with nothing opaque behind.
    DrawSky(environment, frame, sunDirection, sunColor, scene.camera);
    // DrawSky may have switched programs, and DrawMeshes assumes the single-part one is in use.
    lit_->one.shader.Use();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones, but do not hide each other.
    glDepthMask(GL_FALSE);
    DrawMeshes(scene, resources, frame, true);
    // glClear obeys the depth mask, so writes must be on again before the next frame clears its
    // depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// A camera can turn the sky off; with no camera it is drawn. The view rays come from the inverse
// of the frame's view-projection, so SetUpFrame must have run.
void SceneRenderer::DrawSky(const Environment& environment, const Frame& frame, glm::vec3 sunDirection,
                            glm::vec3 sunColor, const Camera* camera) {
    if (camera && !camera->drawSky) {
        return;
    }
    sky_.Use();
    glUniformMatrix4fv(sky_u_.inverseViewProjection, 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(frame.viewProjection)));
    glUniform3fv(sky_u_.top, 1, glm::value_ptr(environment.skyTop));
    glUniform3fv(sky_u_.horizon, 1, glm::value_ptr(environment.skyHorizon));
    glUniform3fv(sky_u_.ground, 1, glm::value_ptr(environment.ground));
    glUniform3fv(sky_u_.fogColor, 1, glm::value_ptr(environment.fogColor));
    glUniform3fv(sky_u_.sunDirection, 1, glm::value_ptr(sunDirection));
    glUniform3fv(sky_u_.sunColor, 1, glm::value_ptr(sunColor));
    // After the opaque meshes: only the pixels they left at the far plane are shaded.
    glEnable(GL_DEPTH_TEST);
    // The triangle lies exactly at the far plane, depth 1.0, the same value the buffer was cleared
    // to. A strict less-than test would reject the whole sky.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    ++triangles_;
    // Puts back the mesh passes' state; the blended pass that follows relies on culling being on.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

// Draws the shadow casters' depth as seen from the sun. It needs the map made and
// frame.lightViewProjection set. Its draws and triangles count in the totals, but its meshes do
// not count as renderers in the camera's view.
void SceneRenderer::DrawShadows(const SceneSnapshot& scene, GlResources& resources, const Frame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Single-sided meshes such as planes and panes should cast a shadow whichever way they face
    // the sun.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves. It works together with the bias in the lit fragment
    // shader, so tune the two as a pair.
    glPolygonOffset(1.5f, 3.0f);
    depth_.Use();
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(frame.lightViewProjection));
    // Only the planes of this frame are filled in, which is all that Visible reads.
    Frame lightFrame;
    ExtractPlanes(frame.lightViewProjection, lightFrame.planes);
    for (const SceneSnapshot::Item& item : scene.items) {
        const MeshRenderer& renderer = *item.renderer;
        // front() needs at least one entry in the list, so an item with an empty material list
        // must not reach the snapshot. The entry itself may be null and is then skipped.
        const Material* material = renderer.materials.front().get();
        if (!renderer.castShadows || !material || !material->castShadows || material->transparent ||
            material->unlit) {
            continue;
        }
        const GlResources::GpuMesh* gpu = resources.MeshFor(renderer.mesh);
        if (!gpu) {
            continue;
        }
        // The mesh's bounding sphere is moved into the world and its radius grown by the matrix's
        // largest scale, so an unevenly stretched mesh still fits: radius 2 scaled by (1, 3, 1) is
        // tested as 6.
        const glm::vec3 centre(item.world * glm::vec4(gpu->centre, 1.0f));
        if (!Visible(lightFrame, centre, gpu->radius * LargestScale(item.world))) {
            continue;
        }
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(item.world));
        glBindVertexArray(gpu->vao);
        // The null pointer is an offset of zero into the index buffer that the bound vertex array
        // remembers.
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        triangles_ += gpu->indexCount / 3;
    }
    // Left on, the offset would shift the camera's meshes as well.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one pass, opaque or blended. The single-part program must be in use on entry and is in use
// again on return; the switches in between are tracked locally.
void SceneRenderer::DrawMeshes(const SceneSnapshot& scene, GlResources& resources, const Frame& frame,
                               bool transparent) {
    GatherVisible(scene, resources, frame, transparent);
    // Consecutive meshes often share a material (a building's parts, a character's outfit): its
    // uniforms and texture are set once for the run, and a shared mesh is bound once.
    const LitProgram* program = &lit_->one;
    // Nothing is assumed about the material or vertex array an earlier pass left behind, so the
    // first item sets both.
    const Material* current = nullptr;
    GLuint boundVao = 0;
    for (const VisibleItem& visible : visible_) {
        const GlResources::GpuMesh& gpu = *visible.gpu;
        // A batch adds the number of renderers merged into it, so this counts renderers while
        // drawCalls_ counts draws.
        meshRenderersAfterCulling_ += visible.renderers;
        const LitProgram* wanted = visible.moving ? &lit_->parts : &lit_->one;
        if (wanted != program) {
            program = wanted;
            program->shader.Use();
            current = nullptr;  // the material's uniforms are the other program's
        }
        const LitUniforms& u = program->u;
        if (visible.moving) {
            // The matrices lie one after another in their vectors, so one call fills the shader's
            // array from element 0. One count serves both uploads, so partNormals must be as long
            // as partWorlds.
            const auto parts = GLsizei(visible.moving->partWorlds.size());
            glUniformMatrix4fv(u.model, parts, GL_FALSE, glm::value_ptr(visible.moving->partWorlds.front()));
            glUniformMatrix3fv(u.normalMatrix, parts, GL_FALSE,
                               glm::value_ptr(visible.moving->partNormals.front()));
        } else {
            const glm::mat4& world = *visible.world;
            // The inverse transpose keeps normals square to the surface under uneven scale. Scaled
            // by (2, 1, 1), the slope (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0)
            // becomes (0.5, 1, 0): their dot product is still 0.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(world));
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
        // Materials are compared by address, so two equal ones stored apart are each set.
        if (visible.material != current) {
            UseMaterial(*visible.material, u, resources);
            current = visible.material;
        }
        if (gpu.vao != boundVao) {
            glBindVertexArray(gpu.vao);
            boundVao = gpu.vao;
        }
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawCalls_;
        triangles_ += gpu.indexCount / 3;
    }
    if (program != &lit_->one) {
        lit_->one.shader.Use();
    }
}

// Rebuilds visible_ for one pass. The entries point into the snapshot and the batches, so they
// hold only while both stay unchanged; DrawMeshes uses them straight away.
void SceneRenderer::GatherVisible(const SceneSnapshot& scene, GlResources& resources, const Frame& frame,
                                  bool transparent) {
    // Static because visible_ keeps its address after this function returns. Vertices of a batch
    // that does not move are already in world space, so the identity serves as their matrix.
    static const glm::mat4 kWorldSpace(1.0f);
    visible_.clear();
    // The matrix is taken by reference and its address stored, so callers must pass one that
    // outlives the pass, as the snapshot's items do.
    auto gather = [&](const glm::mat4& world, const Material* material, const GlResources::GpuMesh& gpu,
                      int renderers) {
        const glm::vec3 centre(world * glm::vec4(gpu.centre, 1.0f));
        if (!Visible(frame, centre, gpu.radius * LargestScale(world))) {
            return;
        }
        // The squared distance sorts the same way and saves a square root: an offset of (3, 4, 0)
        // gives 25.
        const glm::vec3 offset = centre - frame.cameraPosition;
        visible_.push_back(VisibleItem{&world, nullptr, material, &gpu, glm::dot(offset, offset), renderers});
    };
    // Batches are drawn in the opaque pass alone; the blended pass goes through the single items
    // below.
    if (!transparent) {
        for (const DrawBatches::Batch* batch : batches_.batches()) {
            const GlResources::GpuMesh* gpu = resources.MeshFor(batch->mesh);
            if (!gpu) {
                continue;
            }
            // A moving batch's vertices are placed by its part matrices, so the mesh's own bounds
            // do not say where it is. The batch's centre and radius are used instead.
            const glm::vec3 centre = batch->moving() ? batch->centre : gpu->centre;
            if (!Visible(frame, centre, batch->moving() ? batch->radius : gpu->radius)) {
                continue;
            }
            // A batch can spread widely, so it is sorted by its nearest member, not its middle:
            // members 3 and 50 units away give 9. With no members it keeps the largest float and
            // sorts last.
            float nearest = std::numeric_limits<float>::max();
            for (const glm::vec3& member : batch->memberCentres) {
                const glm::vec3 offset = member - frame.cameraPosition;
                nearest = std::min(nearest, glm::dot(offset, offset));
            }
            visible_.push_back(VisibleItem{&kWorldSpace, batch->moving() ? batch : nullptr, &batch->material,
                                           gpu, nearest, batch->renderers});
        }
    }
    for (size_t i = 0; i < scene.items.size(); ++i) {
        const SceneSnapshot::Item& item = scene.items[i];
        const Material* material = item.renderer->materials.front().get();
        // An item that went into a batch was listed above and would otherwise be drawn twice.
        if (!material || material->transparent != transparent || batches_.Batched(i)) {
            continue;
        }
        if (const GlResources::GpuMesh* gpu = resources.MeshFor(item.renderer->mesh)) {
            gather(item.world, material, *gpu, 1);
        }
    }
    // Opaque surfaces nearest first: the depth test then turns away the hidden pixels behind the
    // post and the near buildings before they are shaded, which is most of a software
    // rasteriser's frame. Blended ones keep the scene's order, which their look was made with.
    if (!transparent) {
        // The stable sort keeps scene order between equal distances, so coplanar surfaces at the
        // same distance do not swap from frame to frame.
        std::stable_sort(visible_.begin(), visible_.end(), [](const VisibleItem& a, const VisibleItem& b) {
            return a.distanceSquared < b.distanceSquared;
        });
    }
}

// The program that u belongs to must be in use and texture unit 0 active. DrawMeshes calls this
// again after each program switch, as each program keeps its own uniform values.
void SceneRenderer::UseMaterial(const Material& material, const LitUniforms& u, GlResources& resources) {
    glUniform4fv(u.color, 1, glm::value_ptr(material.color));
    glUniform2fv(u.textureScale, 1, glm::value_ptr(material.textureScale));
    glUniform1i(u.flat, material.flat ? 1 : 0);
    glUniform1i(u.unlit, material.unlit ? 1 : 0);
    glUniform3fv(u.emission, 1, glm::value_ptr(material.emission));
    glBindTexture(GL_TEXTURE_2D, resources.TextureFor(material.mainTexture));
}

}  // namespace engine
