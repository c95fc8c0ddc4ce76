#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include "platform/render/GlApi.h"

#include "platform/render/DrawBatches.h"
#include "platform/render/Environment.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShader.h"
#include "platform/render/SceneSnapshot.h"

namespace engine {

class Camera;
class Material;

// Draws the 3D world into the bound framebuffer: the sky gradient, the shadow map
// (when the quality has shadows) and the meshes lit by the sun and the sky, in fog.
class SceneRenderer {
  public:
    // Returns "" or why the shaders failed.
    std::string Init();
    ~SceneRenderer();

    // Draws into the framebuffer `target` of `size` pixels.
    void Draw(const SceneSnapshot& scene, GlResources& resources, const QualityCosts& costs, GLuint target,
              glm::ivec2 size);

    int drawCalls() const { return drawCalls_; }
    // Triangles sent to the GPU in the last Draw, every pass (shadows included).
    int triangles() const { return triangles_; }
    // Mesh renderers of the last Draw's camera view that survived frustum culling (opaque and
    // transparent; the shadow pass not counted).
    int meshRenderersAfterCulling() const { return meshRenderersAfterCulling_; }

  private:
    struct Frame {
        glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::vec4 planes[6];
        glm::mat4 lightViewProjection{1.0f};
        bool shadows = false;
    };
    void SetUpFrame(const SceneSnapshot& scene, float aspect, Frame& frame) const;
    void EnsureShadowMap(int size);
    void DrawShadows(const SceneSnapshot& scene, GlResources& resources, const Frame& frame);
    void DrawSky(const Environment& environment, const Frame& frame, glm::vec3 sunDirection,
                 glm::vec3 sunColor, const Camera* camera);
    void DrawMeshes(const SceneSnapshot& scene, GlResources& resources, const Frame& frame, bool transparent);
    // Fills visible_ with the frame's opaque or blended items that survive culling, in drawing order.
    void GatherVisible(const SceneSnapshot& scene, GlResources& resources, const Frame& frame,
                       bool transparent);
    static bool Visible(const Frame& frame, glm::vec3 centre, float radius);

    // Uniform locations of a lit program, looked up once.
    struct LitUniforms {
        GLint model, viewProjection, normalMatrix, lightViewProjection, textureScale, color, texture, flat,
            unlit, emission, sunDirection, sunColor, skyAmbient, groundAmbient, fogColor, fogDensity,
            cameraPosition, shadows, shadowMap, shadowTexel;
    };
    struct LitProgram {
        GlShader shader;
        LitUniforms u{};
        // `parts`: how many part matrices a draw can give it.
        std::string Build(const char* name, const std::string& defines, int parts);
    };
    // A kind of lighting: its program for parts drawn alone or merged still, and the one for
    // merged moving parts, which picks each vertex's part matrix.
    struct LitPair {
        LitProgram one;
        LitProgram parts;
    };
    LitPair shadowedLit_;
    LitPair plainLit_;
    // The sun and sky worked out at the corners: a pixel only blends, textures and fogs.
    LitPair vertexLit_;
    // The one the current Draw uses. Set when: every Draw.
    const LitPair* lit_ = &plainLit_;
    void UseMaterial(const Material& material, const LitUniforms& u, GlResources& resources);
    struct VisibleItem {
        const glm::mat4* world;
        const DrawBatches::Batch* moving;  // a merged draw of moving parts, which brings its matrices
        const Material* material;
        const GlResources::GpuMesh* gpu;
        float distanceSquared;  // of the bounds' centre from the camera
        int renderers;          // more than one for a batch
    };
    // Cleared when: every DrawMeshes (its storage is kept).
    std::vector<VisibleItem> visible_;
    // Brought up to date by every Draw.
    DrawBatches batches_;
    GlShader depth_;
    GlShader sky_;
    GLuint emptyVao_ = 0;
    // Remade when the quality asks for another size. Cleared when: the renderer goes.
    GLuint shadowFbo_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowSize_ = 0;
    // Cleared when: every Draw.
    int drawCalls_ = 0;
    int triangles_ = 0;
    int meshRenderersAfterCulling_ = 0;
    GLint depthModel_ = -1, depthViewProjection_ = -1;
    struct {
        GLint inverseViewProjection, top, horizon, ground, fogColor, sunDirection, sunColor;
    } sky_u_{};
};

}  // namespace engine
