/*
 * Checks the meshes that the shape builders make, using the index, position, normal and colour
 * arrays directly, with no graphics device. The cross product of two triangle edges gives the side
 * its winding faces, and each test compares that with the direction the shape should show. Closed
 * convex shapes share one helper, which measures outwards from the middle of their bounds; the
 * flat plane and pane are held to a fixed axis instead. The last two tests change a mesh by
 * merging or flattening, then check that facing, counts and colours survived.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

using engine::Mesh;

namespace {

// Every triangle of a convex, closed shape must face away from its centre, or the
// back-face culling eats it; its stored normals must agree with the winding.
void ExpectOutwardFacing(const Mesh& mesh, const std::string& label) {
    // The middle of the bounds lies inside the convex shapes passed here, so a vector from it to a
    // triangle's middle points outwards. This would not hold for a hollow or dented shape.
    const glm::vec3 centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
    ASSERT_FALSE(mesh.Empty()) << label;
    // Whole triangles only, or the reads at i + 1 and i + 2 below would run past the end.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << label;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                        c = mesh.positions[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        // The cross product's length is twice the triangle's area; near zero its direction is
        // mostly rounding error, so neither check below would mean anything.
        if (glm::length(face) < 1e-7f) {
            continue;  // a sliver at a pole
        }
        const glm::vec3 middle = (a + b + c) / 3.0f;
        ASSERT_GT(glm::dot(face, middle - centre), 0.0f) << label << " triangle " << i / 3;
        // Only the first corner's normal is compared. A failed ASSERT leaves this helper, not the
        // calling test, which goes on to its next check.
        ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[i]]), 0.0f)
            << label << " normal of triangle " << i / 3;
    }
}

}  // namespace

TEST(Mesh, PrimitivesFaceOutwardAndFillTheirSize) {
    struct Case {
        const char* name;
        Mesh mesh;
        glm::vec3 size;
    };
    // Sizes are full extents: a cylinder of radius 0.5 and height 2 spans 1 by 2 by 1, and the
    // capsule's 2.0 already includes its round ends.
    const Case cases[] = {
        {"box", Mesh::Box({2, 3, 4}), {2, 3, 4}},
        {"cylinder", Mesh::Cylinder(0.5f, 2.0f, 16), {1, 2, 1}},
        {"cone", Mesh::Cone(1.0f, 3.0f, 16), {2, 3, 2}},
        {"sphere", Mesh::Sphere(1.5f, 16, 12), {3, 3, 3}},
        {"capsule", Mesh::Capsule(0.4f, 2.0f, 12), {0.8f, 2.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        ExpectOutwardFacing(c.mesh, c.name);
        const glm::vec3 size = c.mesh.BoundsMax() - c.mesh.BoundsMin();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(size[axis], c.size[axis], 0.02f) << c.name << " axis " << axis;
        }
        // Max plus min is twice the centre, so this allows an offset of 5e-5 from the origin.
        EXPECT_NEAR(glm::length(c.mesh.BoundsMax() + c.mesh.BoundsMin()), 0.0f, 1e-4f)
            << c.name << " is centred";
        EXPECT_EQ(c.mesh.colors.size(), c.mesh.positions.size()) << c.name;
        EXPECT_EQ(c.mesh.uvs.size(), c.mesh.positions.size()) << c.name;
    }
}

TEST(Mesh, PlaneFacesUp) {
    const Mesh plane = Mesh::Plane({4, 2}, 3);
    // 3 by 3 cells of two triangles each make 18.
    EXPECT_EQ(plane.TriangleCount(), 18);
    for (size_t i = 0; i < plane.indices.size(); i += 3) {
        const glm::vec3 a = plane.positions[plane.indices[i]], b = plane.positions[plane.indices[i + 1]],
                        c = plane.positions[plane.indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

// A window's glass is one pane on a wall: wound the wrong way, culling would leave the wall bare.
TEST(Mesh, PaneFacesForwardAndFillsItsSize) {
    const Mesh pane = Mesh::Pane({1.4f, 1.7f}, {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(pane.TriangleCount(), 2);
    for (size_t i = 0; i < pane.indices.size(); i += 3) {
        const glm::vec3 a = pane.positions[pane.indices[i]], b = pane.positions[pane.indices[i + 1]],
                        c = pane.positions[pane.indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);
        EXPECT_EQ(pane.normals[pane.indices[i]], glm::vec3(0, 0, 1));
    }
    EXPECT_EQ(pane.BoundsMax() - pane.BoundsMin(), glm::vec3(1.4f, 1.7f, 0.0f));
    EXPECT_EQ(pane.colors.front(), glm::vec4(0.1f, 0.2f, 0.3f, 1));
}

TEST(Mesh, MergeMovesThePieceAndAMirrorKeepsItOutward) {
    Mesh model = Mesh::Box({1, 1, 1}, {1, 0, 0, 1});
    const int boxVertices = model.VertexCount();
    const uint64_t before = model.version;
    // The first box fills indices 0 to 35 (6 faces, 2 triangles each, 3 corners), so the merged
    // piece starts at index 36. Moved by 5, its half width of 0.5 puts the far side at 5.5.
    model.Merge(Mesh::Box({1, 1, 1}, {0, 0, 1, 1}), glm::translate(glm::mat4(1), {5, 0, 0}));
    EXPECT_EQ(model.VertexCount(), boxVertices * 2);
    EXPECT_GT(model.version, before);
    EXPECT_NEAR(model.BoundsMax().x, 5.5f, 1e-5f);
    EXPECT_EQ(model.colors.back(), glm::vec4(0, 0, 1, 1));
    // Indices of the merged piece point at its own vertices.
    EXPECT_GE(*std::min_element(model.indices.begin() + 36, model.indices.end()), uint32_t(boxVertices));

    Mesh mirrored;
    // A scale of -1 on one axis reverses the winding, so Merge has to turn the triangles back for
    // them to face outwards.
    mirrored.Merge(Mesh::Sphere(1.0f, 12, 8), glm::scale(glm::mat4(1), {-1, 1, 1}));
    ExpectOutwardFacing(mirrored, "mirrored sphere");
}

TEST(Mesh, MakeFlatGivesEachTriangleItsOwnNormal) {
    Mesh sphere = Mesh::Sphere(1.0f, 8, 6, {0.2f, 0.4f, 0.6f, 1});
    const int triangles = sphere.TriangleCount();
    sphere.MakeFlat();
    EXPECT_EQ(sphere.TriangleCount(), triangles);
    EXPECT_EQ(sphere.VertexCount(), triangles * 3);
    // Normals are read at i itself, not through the indices: after MakeFlat there are as many
    // vertices as indices, and this expects each triangle's three to lie side by side.
    for (size_t i = 0; i < sphere.indices.size(); i += 3) {
        EXPECT_EQ(sphere.normals[i], sphere.normals[i + 1]);
        EXPECT_EQ(sphere.normals[i], sphere.normals[i + 2]);
    }
    EXPECT_EQ(sphere.colors.front(), glm::vec4(0.2f, 0.4f, 0.6f, 1));
    ExpectOutwardFacing(sphere, "flat sphere");
}
