#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangle geometry on the CPU side. Content code builds low-poly models from the
// primitive builders, tints them with vertex colours and merges the pieces; the GL
// backend uploads a mesh the first time it is drawn and again whenever `version` moves.
// Every builder's shape is centred on the origin unless it says otherwise.
class Mesh {
  public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;  // one per vertex; white when a builder is not told otherwise
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
    // Which of a draw's part matrices moves each vertex; empty means the first for all. Only a
    // merged draw of moving parts fills it; the builders and Merge leave it alone.
    std::vector<float> parts;

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool Empty() const { return indices.empty(); }

    // Bounds of the positions (both zero for an empty mesh).
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;

    // Adds another mesh's triangles, moved by `transform` (normals follow).
    void Merge(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Moves every vertex (normals follow).
    void Transform(const glm::mat4& transform);
    // Paints every vertex one colour.
    void SetColor(glm::vec4 color);
    // Splits shared vertices so every triangle has its own face normal: the flat
    // low-poly look.
    void MakeFlat();
    // Marks the geometry changed so the backend re-uploads it.
    void Touch() { ++version; }

    // ---- builders ----
    // An axis-aligned box of the given full size.
    static Mesh Box(glm::vec3 size, glm::vec4 color = glm::vec4(1.0f));
    // Along +Y, from -height/2 to +height/2.
    static Mesh Cylinder(float radius, float height, int segments = 12, glm::vec4 color = glm::vec4(1.0f));
    // A cone (radius at the bottom, a point at the top), along +Y.
    static Mesh Cone(float radius, float height, int segments = 12, glm::vec4 color = glm::vec4(1.0f));
    static Mesh Sphere(float radius, int segments = 12, int rings = 8, glm::vec4 color = glm::vec4(1.0f));
    // A cylinder with half-sphere ends, total height `height`, along +Y.
    static Mesh Capsule(float radius, float height, int segments = 12, glm::vec4 color = glm::vec4(1.0f));
    // A flat quad in the XZ plane facing +Y, optionally subdivided.
    static Mesh Plane(glm::vec2 size, int subdivisions = 1, glm::vec4 color = glm::vec4(1.0f));
    // A flat quad in the XY plane facing +Z, centred on the origin: two triangles where a thin
    // box stood against a wall would spend twelve on faces nobody sees.
    static Mesh Pane(glm::vec2 size, glm::vec4 color = glm::vec4(1.0f));

    // Bumped by Touch(); the backend compares it with what it uploaded.
    // Cleared when: never (only grows).
    uint64_t version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
