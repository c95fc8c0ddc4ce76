/*
 * Keeps one GL copy per mesh or texture, keyed by the source's address, and hands it out for
 * drawing. A request finds or makes the table entry, uploads when the stored version differs from
 * the source's, and stamps the entry with the current frame number. EndFrame moves that number on
 * and now and then sweeps out entries that are idle or whose shared source has died. Construction,
 * destruction and uploads call GL, so the context has to be current.
 */
#include "platform/render/GlResources.h"

#include <vector>

namespace engine {

namespace {
// Interleaved vertex: position, normal, colour, uv, part.
struct Vertex {
    // Attribute location 0; the fields below take 1 to 4 in order, and vertex shaders have to use
    // the same numbers.
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec2 uv;
    float part;
};
}  // namespace

GlResources::GlResources() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter reads mipmaps, and this texture has a single level, so without
    // a plain filter it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    for (auto& [key, entry] : meshes_) {
        Free(entry.gpu);
    }
    for (auto& [key, entry] : textures_) {
        glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(1, &white_);
}

// Putting vao back to 0 is what tells Upload to generate new names. GL ignores a delete of 0, so
// an entry without an upload can pass through too.
void GlResources::Free(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    gpu = GpuMesh{};
}

const GlResources::GpuMesh* GlResources::MeshFor(const MeshPtr& mesh) {
    if (!mesh || mesh->Empty()) {
        return nullptr;
    }
    // A new entry starts at version 0, the mark for nothing uploaded, so a source needs another
    // version to get its first upload. The pointer returned below survives growth of the table, as
    // unordered_map doesn't move its elements, but not the sweep that erases the entry.
    MeshEntry& entry = meshes_[mesh.get()];
    // The same address may hold a new mesh after the old one died.
    if (entry.source.lock() != mesh) {
        entry.source = mesh;
        entry.version = 0;
    }
    if (entry.version != mesh->version) {
        Upload(*mesh, entry.gpu);
        entry.version = mesh->version;
    }
    entry.lastUsed = frame_;
    return &entry.gpu;
}

void GlResources::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    std::vector<Vertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.positions[i];
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        vertices[i].color = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        vertices[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        vertices[i].part = i < mesh.parts.size() ? mesh.parts[i] : 0.0f;
    }
    // Bound first because the VAO records the index buffer and the attribute pointers set below;
    // unbound at the end so later bindings can't change it.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, part)));
    glBindVertexArray(0);
    gpu.indexCount = GLsizei(mesh.indices.size());
    const glm::vec3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
    // The sphere around the bounding box: a 2 x 2 x 2 box has a diagonal of about 3.46, so a
    // radius of about 1.73.
    gpu.centre = (low + high) * 0.5f;
    gpu.radius = glm::length(high - low) * 0.5f;
}

GLuint GlResources::TextureFor(const Texture* texture) {
    if (!texture || !texture->Valid()) {
        return white_;
    }
    TextureEntry& entry = textures_[texture];
    if (!entry.id) {
        glGenTextures(1, &entry.id);
    }
    if (entry.version != texture->version) {
        Upload(*texture, entry.id);
        entry.version = texture->version;
    }
    entry.lastUsed = frame_;
    return entry.id;
}

GLuint GlResources::TextureFor(const TexturePtr& texture) {
    if (!texture || !texture->Valid()) {
        return white_;
    }
    TextureEntry& entry = textures_[texture.get()];
    // Version 0 forces a new upload into the same GL name; the plain-pointer overload then does
    // the upload and the stamp.
    if (entry.source.lock() != texture) {
        entry.source = texture;
        entry.shared = true;
        entry.version = 0;
    }
    return TextureFor(texture.get());
}

void GlResources::Upload(const Texture& texture, GLuint id) {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture.filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.filter ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlResources::EndFrame(uint64_t frame, uint64_t idleFrames) {
    frame_ = frame;
    // Checked every few seconds: a sweep walks every entry.
    if (frame % 240 != 0) {
        return;
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With the default of 600, a mesh last stamped 100 stays at the sweeps of 240 and 480 and
        // goes at 720, as 620 > 600. The subtraction is unsigned, so frame numbers must not run
        // backwards.
        if (it->second.source.expired() || frame - it->second.lastUsed > idleFrames) {
            Free(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        const TextureEntry& entry = it->second;
        // A weak pointer that was never set also counts as expired, so `shared` keeps textures
        // passed by plain pointer from going at the first sweep; those leave by idleness alone.
        if ((entry.shared && entry.source.expired()) || frame - entry.lastUsed > idleFrames) {
            glDeleteTextures(1, &entry.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
