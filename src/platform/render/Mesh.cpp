/*
 * Builds triangle meshes in code and edits them in place. Each shape adds vertices through
 * AddVertex and joins them with index triples that run counter-clockwise seen from the front; the
 * round shapes are rows of vertices turned around +Y by AddLathe, with discs closing flat ends.
 * Merge appends a transformed copy of another mesh, while Transform and MakeFlat build their
 * result in a scratch mesh and move its arrays back. The editing methods call Touch last, once the
 * arrays are final.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Grows the four arrays together so that one index fits them all; parts is left alone.
void AddVertex(Mesh& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv, glm::vec4 color) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    mesh.colors.push_back(color);
}

// The index the next added vertex will get, so a shape takes it before adding its vertices.
uint32_t Base(const Mesh& mesh) {
    return static_cast<uint32_t>(mesh.positions.size());
}

// Corners go around the edge, counter-clockwise seen from the front; the split runs from a to c.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A ring-by-ring surface of revolution around +Y: rows from bottom to top, each with
// (radius, y, normal in the r/y plane). Shared by the cylinder, sphere and capsule.
struct Row {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
    float v;
};

void AddLathe(Mesh& mesh, const std::vector<Row>& rows, int segments, glm::vec4 color) {
    segments = std::max(segments, 3);
    const uint32_t base = Base(mesh);
    for (const Row& row : rows) {
        // One vertex more than there are segments: the first and last share a position but have u
        // 0 and 1, so the texture closes without running backwards. 8 segments give 9 vertices a
        // row.
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float angle = u * glm::two_pi<float>();
            const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
            AddVertex(mesh, out * row.radius + glm::vec3(0, row.y, 0),
                      glm::normalize(out * row.normal.x + glm::vec3(0, row.normal.y, 0)), {u, row.v}, color);
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (uint32_t r = 0; r + 1 < rows.size(); ++r) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // The angle grows from +Z toward +X, to the right seen from outside, so this order is
            // counter-clockwise as long as the rows go from bottom to top.
            const uint32_t a = base + r * stride + s;
            AddQuad(mesh, a, a + 1, a + 1 + stride, a + stride);
        }
    }
}

// A flat disc facing up (+1) or down (-1) at height y.
void AddDisc(Mesh& mesh, float radius, float y, float facing, int segments, glm::vec4 color) {
    segments = std::max(segments, 3);
    const uint32_t centre = Base(mesh);
    AddVertex(mesh, {0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}, color);
    for (int s = 0; s <= segments; ++s) {
        const float angle = float(s) / float(segments) * glm::two_pi<float>();
        const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
        AddVertex(mesh, out * radius + glm::vec3(0, y, 0), {0, facing, 0},
                  {0.5f + out.x * 0.5f, 0.5f + out.z * 0.5f}, color);
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        const uint32_t a = centre + 1 + s;
        // From +Z toward +X is counter-clockwise seen from above, so the downward disc swaps the
        // last two corners.
        if (facing > 0) {
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        }
    }
}

}  // namespace

// An empty mesh gives the origin here and in BoundsMax, so its box is a single point.
glm::vec3 Mesh::BoundsMin() const {
    if (positions.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 low = positions.front();
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
    }
    return low;
}

glm::vec3 Mesh::BoundsMax() const {
    if (positions.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 high = positions.front();
    for (const glm::vec3& p : positions) {
        high = glm::max(high, p);
    }
    return high;
}

// This mesh's normals, colors and uvs have to be as long as its positions beforehand, since the
// pushes below pair up by index. `other` must be a different mesh: its arrays are read while these
// grow.
void Mesh::Merge(const Mesh& other, const glm::mat4& transform) {
    const uint32_t base = Base(*this);
    // The inverse transpose keeps normals square to the surface under uneven scale: with x
    // doubled, a normal along (1, 1, 0) turns to (0.5, 1, 0), and the surface direction (1, -1, 0)
    // to (2, -1, 0). No axis may be scaled to 0, as the matrix needs an inverse.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (int i = 0; i < other.VertexCount(); ++i) {
        const size_t at = size_t(i);
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[at], 1.0f)));
        normals.push_back(at < other.normals.size() ? glm::normalize(normalMatrix * other.normals[at])
                                                    : glm::vec3(0, 1, 0));
        colors.push_back(at < other.colors.size() ? other.colors[at] : glm::vec4(1.0f));
        uvs.push_back(at < other.uvs.size() ? other.uvs[at] : glm::vec2(0.0f));
    }
    // A mirroring transform turns the winding inside out; flip it back so faces stay outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        if (mirrored) {
            indices.insert(indices.end(), {base + other.indices[i], base + other.indices[i + 2],
                                           base + other.indices[i + 1]});
        } else {
            indices.insert(indices.end(), {base + other.indices[i], base + other.indices[i + 1],
                                           base + other.indices[i + 2]});
        }
    }
    Touch();
}

// Merging into an empty mesh reuses the handling of normals and mirroring. Vertex count and order
// stay the same, so parts, which isn't moved, still matches by index.
void Mesh::Transform(const glm::mat4& transform) {
    Mesh moved;
    moved.name = name;
    moved.Merge(*this, transform);
    positions = std::move(moved.positions);
    normals = std::move(moved.normals);
    colors = std::move(moved.colors);
    uvs = std::move(moved.uvs);
    indices = std::move(moved.indices);
    Touch();
}

void Mesh::SetColor(glm::vec4 color) {
    colors.assign(positions.size(), color);
    Touch();
}

// Gives each triangle three vertices of its own, so a Box goes from 24 vertices to 36. Vertices
// that no triangle uses drop out.
void Mesh::MakeFlat() {
    Mesh flat;
    flat.name = name;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t corner[3] = {indices[i], indices[i + 1], indices[i + 2]};
        const glm::vec3 a = positions[corner[0]], b = positions[corner[1]], c = positions[corner[2]];
        // Points outward for a counter-clockwise triangle. One with almost no area gets the up
        // normal below instead of a division by zero.
        glm::vec3 normal = glm::cross(b - a, c - a);
        const float length = glm::length(normal);
        normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
        for (uint32_t v : corner) {
            AddVertex(flat, positions[v], normal, v < uvs.size() ? uvs[v] : glm::vec2(0.0f),
                      v < colors.size() ? colors[v] : glm::vec4(1.0f));
            flat.indices.push_back(Base(flat) - 1);
        }
    }
    positions = std::move(flat.positions);
    normals = std::move(flat.normals);
    colors = std::move(flat.colors);
    uvs = std::move(flat.uvs);
    indices = std::move(flat.indices);
    Touch();
}

Mesh Mesh::Box(glm::vec3 size, glm::vec4 color) {
    Mesh mesh;
    mesh.name = "Box";
    const glm::vec3 h = size * 0.5f;
    // Each face: normal, and two axes spanning it (right, up) so that right x up = normal.
    struct Face {
        glm::vec3 n, r, u;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const uint32_t base = Base(mesh);
        // n, r and u each lie along one axis, so multiplying by h picks that axis's half extent.
        // Size (2, 4, 6) gives h (1, 2, 3), and the first corner of the +X face is (1, -2, 3).
        const glm::vec3 centre = f.n * h;
        const glm::vec3 r = f.r * h, u = f.u * h;
        AddVertex(mesh, centre - r - u, f.n, {0, 1}, color);
        AddVertex(mesh, centre + r - u, f.n, {1, 1}, color);
        AddVertex(mesh, centre + r + u, f.n, {1, 0}, color);
        AddVertex(mesh, centre - r + u, f.n, {0, 0}, color);
        AddQuad(mesh, base, base + 1, base + 2, base + 3);
    }
    return mesh;
}

Mesh Mesh::Cylinder(float radius, float height, int segments, glm::vec4 color) {
    Mesh mesh;
    mesh.name = "Cylinder";
    const float h = height * 0.5f;
    AddLathe(mesh, {{radius, -h, {1, 0}, 1.0f}, {radius, h, {1, 0}, 0.0f}}, segments, color);
    AddDisc(mesh, radius, h, 1.0f, segments, color);
    AddDisc(mesh, radius, -h, -1.0f, segments, color);
    return mesh;
}

Mesh Mesh::Cone(float radius, float height, int segments, glm::vec4 color) {
    Mesh mesh;
    mesh.name = "Cone";
    const float h = height * 0.5f;
    // The side runs from (radius, -h) to (0, h), so its normal lies along (height, radius): radius
    // 3 and height 4 give (0.8, 0.6). The two must not both be 0.
    const glm::vec2 slope = glm::normalize(glm::vec2(height, radius));
    AddLathe(mesh, {{radius, -h, slope, 1.0f}, {0.0f, h, slope, 0.0f}}, segments, color);
    AddDisc(mesh, radius, -h, -1.0f, segments, color);
    return mesh;
}

Mesh Mesh::Sphere(float radius, int segments, int rings, glm::vec4 color) {
    Mesh mesh;
    mesh.name = "Sphere";
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    for (int r = 0; r <= rings; ++r) {
        const float t = float(r) / float(rings);
        const float angle = -glm::half_pi<float>() + t * glm::pi<float>();
        rows.push_back(
            {radius * std::cos(angle), radius * std::sin(angle), {std::cos(angle), std::sin(angle)}, 1 - t});
    }
    AddLathe(mesh, rows, segments, color);
    return mesh;
}

Mesh Mesh::Capsule(float radius, float height, int segments, glm::vec4 color) {
    Mesh mesh;
    mesh.name = "Capsule";
    // The height includes the caps: radius 0.5 and height 2 leave 0.5 on each side of the middle.
    // A height below twice the radius gives 0 here, and the result is a sphere.
    const float straight = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    const int capRings = 4;
    std::vector<Row> rows;
    for (int r = 0; r <= capRings; ++r) {
        const float angle = -glm::half_pi<float>() + glm::half_pi<float>() * float(r) / float(capRings);
        rows.push_back({radius * std::cos(angle),
                        -straight + radius * std::sin(angle),
                        {std::cos(angle), std::sin(angle)},
                        1.0f - float(r) / float(2 * capRings + 1)});
    }
    // Starts at the equator again, so the two middle rows share a horizontal normal and the quads
    // between them form the straight wall. v steps by row, not by length: 5/9 below the wall, 4/9
    // above it.
    for (int r = 0; r <= capRings; ++r) {
        const float angle = glm::half_pi<float>() * float(r) / float(capRings);
        rows.push_back({radius * std::cos(angle),
                        straight + radius * std::sin(angle),
                        {std::cos(angle), std::sin(angle)},
                        1.0f - float(r + capRings + 1) / float(2 * capRings + 1)});
    }
    AddLathe(mesh, rows, segments, color);
    return mesh;
}

Mesh Mesh::Plane(glm::vec2 size, int subdivisions, glm::vec4 color) {
    Mesh mesh;
    mesh.name = "Plane";
    subdivisions = std::max(subdivisions, 1);
    // Vertex (x, z) sits at z * stride + x, counted from 0 as the mesh starts empty. 2
    // subdivisions give 9 vertices and 8 triangles.
    const uint32_t stride = uint32_t(subdivisions + 1);
    for (int z = 0; z <= subdivisions; ++z) {
        for (int x = 0; x <= subdivisions; ++x) {
            const glm::vec2 t(float(x) / float(subdivisions), float(z) / float(subdivisions));
            AddVertex(mesh, {(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, {0, 1, 0}, t, color);
        }
    }
    for (uint32_t z = 0; z < uint32_t(subdivisions); ++z) {
        for (uint32_t x = 0; x < uint32_t(subdivisions); ++x) {
            const uint32_t a = z * stride + x;
            // Seen from above (+Y), x right and z toward the viewer: a, a+stride, a+stride+1 runs
            // counter-clockwise.
            AddQuad(mesh, a, a + stride, a + stride + 1, a + 1);
        }
    }
    return mesh;
}

// Stands upright in the XY plane, centred on the origin, with normals and winding facing +Z.
Mesh Mesh::Pane(glm::vec2 size, glm::vec4 color) {
    Mesh mesh;
    mesh.name = "Pane";
    const glm::vec2 h = size * 0.5f;
    AddVertex(mesh, {-h.x, -h.y, 0}, {0, 0, 1}, {0, 1}, color);
    AddVertex(mesh, {h.x, -h.y, 0}, {0, 0, 1}, {1, 1}, color);
    AddVertex(mesh, {h.x, h.y, 0}, {0, 0, 1}, {1, 0}, color);
    AddVertex(mesh, {-h.x, h.y, 0}, {0, 0, 1}, {0, 0}, color);
    AddQuad(mesh, 0, 1, 2, 3);
    return mesh;
}

}  // namespace engine
