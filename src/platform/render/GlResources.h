#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>
#include "platform/render/GlApi.h"

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace engine {

// GPU copies of meshes and textures, made on first draw and refreshed when their
// version moves. Copies of objects that died, or that went unused for a while, are
// let go at the end of a frame.
class GlResources {
  public:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        glm::vec3 centre{0.0f};  // bounding sphere in the mesh's space
        float radius = 0.0f;
    };

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    const GpuMesh* MeshFor(const MeshPtr& mesh);
    // The white 1x1 texture for a null or invalid one.
    GLuint TextureFor(const Texture* texture);
    // A texture held by a shared pointer (kept alive as long as its copy).
    GLuint TextureFor(const TexturePtr& texture);
    GLuint WhiteTexture() const { return white_; }

    // Frees the copies whose source died or that were not used for `idleFrames` frames.
    void EndFrame(uint64_t frame, uint64_t idleFrames = 600);

  private:
    struct MeshEntry {
        std::weak_ptr<Mesh> source;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> source;  // empty for textures not held by a shared pointer
        bool shared = false;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
        GLuint id = 0;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void Upload(const Texture& texture, GLuint id);
    static void Free(GpuMesh& gpu);

    // Cleared when: the renderer goes; entries leave as described above.
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    GLuint white_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
