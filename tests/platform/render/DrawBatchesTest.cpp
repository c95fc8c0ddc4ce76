// Which parts are merged into which draws, frame by frame, without a GL context.
#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DrawBatches.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::DrawBatches;
using engine::Mesh;

// Stands in for the scene: each test keeps a list of parts, edits them directly, and feeds them to
// the batches as a new snapshot every frame. Results are read back as renderer counts per batch.
class DrawBatchesTest : public ::testing::Test {
  protected:
    struct Part {
        std::unique_ptr<engine::MeshRenderer> renderer;
        glm::mat4 world;
        const engine::Node* root;
    };

    // The returned renderer lives on the heap, so the reference stays good while later parts are
    // added. A reference from WorldOf points into the vector itself and may not outlive the next
    // AddPart.
    engine::MeshRenderer& AddPart(glm::vec3 at, glm::vec4 color = glm::vec4(1.0f),
                                  const engine::Node* root = nullptr, glm::vec3 size = glm::vec3(1.0f)) {
        auto renderer = std::make_unique<engine::MeshRenderer>(std::make_shared<Mesh>(Mesh::Box(size)),
                                                               engine::MakeMaterial("part", color));
        parts_.push_back(Part{std::move(renderer), glm::translate(glm::mat4(1.0f), at), root});
        return *parts_.back().renderer;
    }
    glm::mat4& WorldOf(size_t part) { return parts_[part].world; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            snapshot_.items.clear();
            for (const Part& part : parts_) {
                // A part whose renderer was reset is skipped, which is how a test takes it out of
                // the scene. Later parts then sit one place lower in the snapshot than in parts_.
                if (part.renderer) {
                    snapshot_.items.push_back({part.renderer.get(), part.world, part.root});
                }
            }
            batches_.Update(snapshot_, glm::vec3(0.0f));
        }
    }
    // The renderer counts of the last frame's still batches and moving ones.
    std::vector<int> Still() const { return Counts(false); }
    std::vector<int> Moving() const { return Counts(true); }
    std::vector<int> Counts(bool moving) const {
        std::vector<int> counts;
        for (const DrawBatches::Batch* batch : batches_.batches()) {
            if (batch->moving() == moving) {
                counts.push_back(batch->renderers);
            }
        }
        // Sorted so that the tests can compare counts without relying on the order of the batches.
        std::sort(counts.begin(), counts.end());
        return counts;
    }

    std::vector<Part> parts_;
    engine::SceneSnapshot snapshot_;
    DrawBatches batches_;
};

constexpr int kSettle = DrawBatches::kSettleFrames;

TEST_F(DrawBatchesTest, StillPartsMergeOnceSettledWithTheirColoursInTheirVertices) {
    AddPart({0, 0, 0}, {1, 0, 0, 1});
    AddPart({2, 0, 0}, {0, 0, 1, 1});
    // The frame that first shows a part does not count as a still one, so merging takes kSettle +
    // 1 frames in all.
    Frames(kSettle);
    EXPECT_TRUE(batches_.batches().empty()) << "new parts are drawn alone at first";
    Frames(1);
    ASSERT_EQ(Still(), std::vector<int>{2});
    EXPECT_TRUE(batches_.Batched(0) && batches_.Batched(1));
    const Mesh& merged = *batches_.batches().front()->mesh;
    EXPECT_EQ(merged.VertexCount(), 2 * Mesh::Box({1, 1, 1}).VertexCount());
    EXPECT_EQ(merged.colors.front(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(merged.colors.back(), glm::vec4(0, 0, 1, 1));
    // The second box is centred at x = 2 and is 1 wide, so its far face lies at 2 + 0.5 = 2.5.
    EXPECT_FLOAT_EQ(merged.BoundsMax().x, 2.5f) << "in world space";
    // The material is white because each part's own colour has moved into the vertices.
    EXPECT_EQ(batches_.batches().front()->material.color, glm::vec4(1.0f));

    const uint64_t merges = batches_.merges();
    Frames(100);
    EXPECT_EQ(batches_.merges(), merges) << "nothing changed, nothing merged again";
}

TEST_F(DrawBatchesTest, APartThatChangesLeavesItsBatchAndComesBackOnceStillAgain) {
    for (int i = 0; i < 3; ++i) {
        AddPart({float(i), 0, 0});
    }
    Frames(kSettle + 1);
    ASSERT_EQ(Still(), std::vector<int>{3});

    WorldOf(2) = glm::translate(glm::mat4(1.0f), {2, 1, 0});
    Frames(1);
    EXPECT_EQ(Still(), std::vector<int>{2});
    EXPECT_FALSE(batches_.Batched(2));
    // With the frame that saw the move, this again makes kSettle + 1 frames.
    Frames(kSettle);
    EXPECT_EQ(Still(), std::vector<int>{3});

    parts_[1].renderer->materials.front()->color = {0, 1, 0, 1};
    Frames(1);
    EXPECT_EQ(Still(), std::vector<int>{2}) << "a new colour is a change too";
    Frames(kSettle);
    ASSERT_EQ(Still(), std::vector<int>{3});
    // Parts follow one another in the merged mesh, so the index of one box's vertex count is the
    // first vertex of the second part.
    EXPECT_EQ(batches_.batches().front()->mesh->colors[size_t(Mesh::Box({1, 1, 1}).VertexCount())],
              glm::vec4(0, 1, 0, 1));

    parts_[0].renderer.reset();  // gone from the scene
    Frames(1);
    EXPECT_EQ(Still(), std::vector<int>{2});
}

TEST_F(DrawBatchesTest, APartThatKeepsChangingIsDrawnAloneFromThenOn) {
    AddPart({0, 0, 0});
    AddPart({1, 0, 0});
    AddPart({3, 0, 0});
    // Every round waits until all three are merged before changing the last one, so each change
    // really breaks up a batch. The red value goes from 1 to 0, then 0.1 and so on, and thus
    // differs from the one before it.
    for (int change = 0; change < DrawBatches::kRestlessChanges; ++change) {
        Frames(kSettle + 1);
        ASSERT_EQ(Still(), std::vector<int>{3}) << "change " << change;
        parts_[2].renderer->materials.front()->color.x = float(change) * 0.1f;
        Frames(1);
    }
    Frames(10 * kSettle);
    EXPECT_EQ(Still(), std::vector<int>{2});
    EXPECT_FALSE(batches_.Batched(2));
}

// Parts 0 and 1 are the pair that may merge. Each later part departs from them in one respect, so
// a failure names the rule that broke by its part number.
TEST_F(DrawBatchesTest, OnlyPartsOfOneLookAndNeighbourhoodShareADraw) {
    AddPart({0, 0, 0});
    AddPart({1, 0, 0});
    AddPart({2, 0, 0}).materials.front()->unlit = true;
    AddPart({3, 0, 0}).materials.front()->emission = {0.2f, 0.2f, 0};
    AddPart({4, 0, 0}).materials.front()->flat = false;
    AddPart({5, 0, 0}).materials.front()->transparent = true;
    AddPart({DrawBatches::kCellSize + 1, 0, 0});
    // A cube with sides of 3 radii reaches about 2.6 radii from its centre to a corner, well over
    // the limit.
    AddPart({6, 0, 0}, glm::vec4(1.0f), nullptr, glm::vec3(3 * DrawBatches::kLargestMergedRadius));
    AddPart({7, 0, 0});
    // A negative scale on one axis reverses the winding of the triangles.
    WorldOf(8) = glm::scale(WorldOf(8), {-1, 1, 1});  // mirrored
    Frames(kSettle + 1);
    EXPECT_EQ(Still(), std::vector<int>{2});
    for (size_t alone = 2; alone < parts_.size(); ++alone) {
        EXPECT_FALSE(batches_.Batched(alone)) << "part " << alone;
    }
}

TEST_F(DrawBatchesTest, MovingPartsOfATreeAreOneDrawThatTakesTheirMatricesEachFrame) {
    // The trees are only told apart, never looked into.
    static const int figureTree = 0, otherTree = 0;
    const auto* figure = reinterpret_cast<const engine::Node*>(&figureTree);
    const auto* other = reinterpret_cast<const engine::Node*>(&otherTree);
    // Two parts more than one draw can hold, so the figure must spill into a second batch of 2.
    // The other tree's two parts make a third batch and may not fill up the second.
    for (int i = 0; i < DrawBatches::kPartsPerDraw + 2; ++i) {
        AddPart({0, float(i) * 0.1f, 0}, glm::vec4(1.0f), figure, glm::vec3(0.1f));
    }
    AddPart({1, 0, 0}, glm::vec4(1.0f), other);
    AddPart({1, 1, 0}, glm::vec4(1.0f), other);
    auto sway = [&](float x) {
        for (size_t i = 0; i < parts_.size(); ++i) {
            // Column 3 of the matrix is the translation; only x is written, so the heights given
            // to AddPart remain.
            WorldOf(i)[3].x = x + (parts_[i].root == other ? 1.0f : 0.0f);
        }
    };
    for (int frame = 0; frame < kSettle + 1; ++frame) {
        // Alternating between two places makes every part differ from its previous frame, so none
        // can settle as still.
        sway(frame % 2 ? 0.1f : 0.0f);
        Frames(1);
    }
    EXPECT_EQ(Moving(), (std::vector<int>{2, 2, DrawBatches::kPartsPerDraw}));
    const uint64_t merges = batches_.merges();
    sway(0.5f);
    Frames(1);
    EXPECT_EQ(batches_.merges(), merges) << "moving is not merging again";
    const DrawBatches::Batch& first = **std::find_if(
        batches_.batches().begin(), batches_.batches().end(),
        [](const DrawBatches::Batch* batch) { return batch->renderers == DrawBatches::kPartsPerDraw; });
    ASSERT_EQ(first.partWorlds.size(), size_t(DrawBatches::kPartsPerDraw));
    // The first index picks the part and the second its translation column: part 3 was added at
    // height 3 * 0.1 = 0.3 and swayed to x = 0.5.
    EXPECT_FLOAT_EQ(first.partWorlds[3][3].x, 0.5f);
    EXPECT_FLOAT_EQ(first.partWorlds[3][3].y, 0.3f);
    EXPECT_EQ(first.mesh->parts.size(), size_t(first.mesh->VertexCount()));
    // Each vertex carries the index of its part's matrix within the draw, so the last vertex holds
    // the highest slot.
    EXPECT_EQ(first.mesh->parts.back(), float(DrawBatches::kPartsPerDraw - 1));
    EXPECT_NEAR(first.centre.x, 0.5f, 1e-4f);
    EXPECT_GT(first.radius, 1.0f) << "the sphere holds every part";

    for (int frame = 0; frame < kSettle + 1; ++frame) {
        Frames(1);  // standing still now
    }
    EXPECT_TRUE(Moving().empty());
    // All the parts, kPartsPerDraw + 2 of the figure and 2 of the other tree, end up in one batch:
    // neither the tree nor the limit on matrices splits still parts.
    EXPECT_EQ(Still(), std::vector<int>{DrawBatches::kPartsPerDraw + 4})
        << "one still look, one neighbourhood";
}

}  // namespace
