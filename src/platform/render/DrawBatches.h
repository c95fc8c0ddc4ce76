#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/SceneSnapshot.h"

namespace engine {

class Texture;

// The largest of a transform's three axis scales: how far it stretches a bounding sphere.
float LargestScale(const glm::mat4& transform);

// The world's small parts merged into few draws. A draw call costs a browser's GPU process (and a
// phone's driver) far more than the few triangles of a crate, a window frame or a character's
// hand do, and a place is hundreds of such parts. Each part's material colour and tiling go into
// its vertices, so parts of many colours share a draw; what they must agree on is the rest of the
// look (texture, flat or smooth, lit or not, glow).
// - Still parts: the ones that have stood unchanged for a while are merged in world space, one
//   mesh per look and neighbourhood. A part that moves, changes its mesh or its material, appears
//   or goes leaves its batch, which is merged again without it; it joins again once it has stood
//   still again. One that keeps changing stays out, so a blinking sign does not remerge its street.
// - Moving parts (a character's limbs, the rifle) are merged in their own spaces, one mesh per
//   look, tree and neighbourhood, each vertex naming its part; the draw takes every part's matrix
//   each frame. That mesh is merged again only when a member comes, goes, changes its mesh or
//   material, or walks into the next neighbourhood.
// A part new to the scene, or whose mesh or material just changed, is drawn alone for a while.
class DrawBatches {
  public:
    // Part matrices one draw can take: within the 256 vertex uniform vectors every GL ES 3 device
    // has, beside the lit program's own.
    static constexpr int kPartsPerDraw = 24;
    // Frames a part must stand unchanged before it is merged as still.
    static constexpr int kSettleFrames = 30;
    // Changes after settling that keep a part out of the still batches from then on.
    static constexpr int kRestlessChanges = 3;
    // The neighbourhood a still batch gathers from: small enough that a batch behind the camera
    // is culled, large enough that a street is a handful of draws.
    static constexpr float kCellSize = 32.0f;
    // Still parts larger than this (the ground, a long wall) are drawn alone: merged, they would
    // drag their neighbourhood's small parts into every view.
    static constexpr float kLargestMergedRadius = 16.0f;

    struct Batch {
        MeshPtr mesh;       // still parts: world space; moving parts: each in its own, tagged
        Material material;  // white and untiled: the members' shared look
        int renderers = 0;
        // Moving parts only, this frame's: a matrix and a normal matrix per part, and the
        // sphere around them all.
        std::vector<glm::mat4> partWorlds;
        std::vector<glm::mat3> partNormals;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        // Each member's centre in the world (this frame's, for moving parts): the draw goes in
        // the frame's nearest-first order by its nearest member.
        std::vector<glm::vec3> memberCentres;
        bool moving() const { return !partWorlds.empty(); }
    };

    // Sorts the snapshot's opaque items into batches and ones drawn alone. Once a frame, with
    // the camera where it is: a still batch is merged with its members nearest first from there.
    void Update(const SceneSnapshot& scene, glm::vec3 eye);
    // Whether item `index` of the last Update's snapshot is drawn in one of the batches.
    bool Batched(size_t index) const { return index < batched_.size() && batched_[index]; }
    // The last Update's batches, each of two or more items.
    const std::vector<const Batch*>& batches() const { return current_; }
    // Times a batch was merged (or merged again) since the start: churn shows here.
    uint64_t merges() const { return merges_; }

  private:
    // What a material gives a surface; a change to any of it is a change to the part.
    struct Look {
        glm::vec4 color{1.0f};
        glm::vec2 textureScale{1.0f};
        glm::vec3 emission{0.0f};
        const Texture* texture = nullptr;
        bool flat = true, unlit = false, transparent = false;
        bool operator==(const Look&) const = default;
    };
    struct Track {
        // Held, so that a new mesh made where a dead one was is not taken for it.
        std::weak_ptr<Mesh> mesh;
        uint64_t meshVersion = 0;
        const Material* material = nullptr;
        Look look;
        glm::mat4 world{1.0f};
        glm::vec3 localCentre{0.0f};
        float localRadius = 0.0f;
        int stillFrames = 0;
        int changesAfterSettling = 0;
        uint64_t seenFrame = 0;
        uint64_t reshapedFrame = 0;  // when its mesh or material last changed
    };
    // Texture, flat, unlit, emission, cell, then for moving parts their tree and which of its
    // draws (when one tree has more parts there than a draw takes).
    using GroupKey =
        std::tuple<const Texture*, bool, bool, float, float, float, int, int, int, const Node*, int>;
    struct Group {
        std::vector<size_t> items;  // indices into the snapshot, in its order
    };
    struct CachedBatch {
        std::vector<const MeshRenderer*> members;
        Batch batch;
        uint64_t usedFrame = 0;
    };

    static Look LookOf(const Material& material);
    // Brings the part's track up to this frame.
    Track& Follow(const SceneSnapshot::Item& item);
    bool MayStandMerged(const SceneSnapshot::Item& item, const Track& track) const;
    void GroupItems(const SceneSnapshot& scene);
    // The part's track, made from a spare one's storage when it is new to the scene.
    Track& TrackOf(const MeshRenderer& renderer);
    // This key's batch, made from a spare one's storage when it is new.
    CachedBatch& CachedFor(const GroupKey& key);
    void MergeStill(const SceneSnapshot& scene, const std::vector<size_t>& items, glm::vec3 eye,
                    CachedBatch& cached);
    void MergeMoving(const SceneSnapshot& scene, const std::vector<size_t>& items, CachedBatch& cached);
    void PoseMoving(const SceneSnapshot& scene, const std::vector<size_t>& items, Batch& batch);

    uint64_t frame_ = 0;
    uint64_t merges_ = 0;
    std::unordered_map<const MeshRenderer*, Track> tracks_;
    // Tracks of parts gone from the scene, kept for the parts that come (a shot's flash, a spark).
    std::vector<std::unordered_map<const MeshRenderer*, Track>::node_type> spareTracks_;
    std::map<GroupKey, CachedBatch> cache_;
    // Batches gone out of use, kept whole (map node, mesh, vectors) for the next new key.
    std::vector<std::map<GroupKey, CachedBatch>::node_type> spareBatches_;
    // MergeStill's ordering, kept for its storage.
    std::vector<std::pair<float, size_t>> nearestFirst_;
    // Cleared when: every Update (their storage is kept).
    std::map<GroupKey, Group> groups_;
    // A tree's moving parts of one look, counted so that each draw takes at most kPartsPerDraw.
    // Zeroed every Update and dropped once unused: a steady frame reuses its nodes.
    std::map<GroupKey, int> movingCounts_;
    std::vector<bool> batched_;
    std::vector<const Batch*> current_;
};

}  // namespace engine
