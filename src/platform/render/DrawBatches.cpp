#include "platform/render/DrawBatches.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

// The inverse transpose keeps normals perpendicular to a surface stretched unevenly: a scale of 2
// along x gives normals a factor of 0.5 there. Their length is not restored here.
glm::mat3 NormalMatrix(const glm::mat4& world) {
    return glm::transpose(glm::inverse(glm::mat3(world)));
}

// Adds a part to a merged mesh with its material's colour and tiling in its vertices.
void AppendPart(Mesh& merged, const Mesh& part, const glm::mat4& transform, const Material& material) {
    const size_t from = merged.positions.size();
    merged.Merge(part, transform);
    // Only the vertices just appended are touched, so earlier parts are not tinted or tiled twice.
    for (size_t v = from; v < merged.positions.size(); ++v) {
        merged.colors[v] *= material.color;
        merged.uvs[v] *= material.textureScale;
    }
}

// What the members of a merged draw share: white and untiled, as their own is in the vertices.
Material SharedLook(const char* name, const Material& member) {
    // It does not matter which member is passed, because the group key makes them agree on the
    // fields read here.
    Material look(name, glm::vec4(1.0f), member.mainTexture);
    look.flat = member.flat;
    look.unlit = member.unlit;
    look.emission = member.emission;
    return look;
}

// Empties a merged mesh to merge it again, keeping its storage and its place on the GPU: parts
// come and go from batches all the time, and each remerge must not cost the heap.
Mesh& Refill(MeshPtr& mesh, const char* name) {
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        mesh->name = name;
    }
    mesh->positions.clear();
    mesh->normals.clear();
    mesh->colors.clear();
    mesh->uvs.clear();
    mesh->indices.clear();
    mesh->parts.clear();
    mesh->Touch();
    return *mesh;
}

}  // namespace

float LargestScale(const glm::mat4& transform) {
    return std::sqrt(std::max({glm::dot(glm::vec3(transform[0]), glm::vec3(transform[0])),
                               glm::dot(glm::vec3(transform[1]), glm::vec3(transform[1])),
                               glm::dot(glm::vec3(transform[2]), glm::vec3(transform[2]))}));
}

DrawBatches::Look DrawBatches::LookOf(const Material& material) {
    return Look{material.color, material.textureScale, material.emission,   material.mainTexture.get(),
                material.flat,  material.unlit,        material.transparent};
}

DrawBatches::Track& DrawBatches::Follow(const SceneSnapshot::Item& item) {
    const MeshRenderer& renderer = *item.renderer;
    const Material& material = *renderer.materials.front();
    const Mesh& mesh = *renderer.mesh;
    Track& track = TrackOf(renderer);
    const bool seenLastFrame = track.seenFrame + 1 == frame_;
    const Look look = LookOf(material);
    const bool sameMesh = !track.mesh.owner_before(renderer.mesh) &&
                          !renderer.mesh.owner_before(track.mesh) && track.meshVersion == mesh.version;
    const bool sameShape = seenLastFrame && sameMesh && track.material == &material && track.look == look;
    if (!sameShape) {
        if (!sameMesh) {
            const glm::vec3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
            track.localCentre = (low + high) * 0.5f;
            track.localRadius = glm::length(high - low) * 0.5f;
        }
        track.mesh = renderer.mesh;
        track.meshVersion = mesh.version;
        track.material = &material;
        track.look = look;
        track.reshapedFrame = frame_;
    }
    if (!sameShape || track.world != item.world) {
        if (seenLastFrame && track.stillFrames >= kSettleFrames) {
            ++track.changesAfterSettling;
        }
        track.world = item.world;
        track.stillFrames = 0;
    } else if (track.stillFrames < kSettleFrames) {
        ++track.stillFrames;
    }
    track.seenFrame = frame_;
    return track;
}

// The radius is taken in the world, so a mesh of local radius 5 scaled by 4 gives 20, over the
// limit of 16, and stays out.
bool DrawBatches::MayStandMerged(const SceneSnapshot::Item& item, const Track& track) const {
    // A mirrored part would come out of the world-space merge with its winding turned.
    return track.stillFrames >= kSettleFrames && track.changesAfterSettling < kRestlessChanges &&
           track.localRadius * LargestScale(item.world) <= kLargestMergedRadius &&
           glm::determinant(glm::mat3(item.world)) > 0.0f;
}

void DrawBatches::GroupItems(const SceneSnapshot& scene) {
    for (auto& [key, group] : groups_) {
        group.items.clear();
    }
    for (auto& [key, count] : movingCounts_) {
        count = 0;
    }
    for (size_t i = 0; i < scene.items.size(); ++i) {
        const SceneSnapshot::Item& item = scene.items[i];
        const Material* material = item.renderer->materials.front().get();
        if (!material || material->transparent || item.renderer->mesh->Empty()) {
            continue;
        }
        const Track& track = Follow(item);
        const bool still = MayStandMerged(item, track);
        // A part new to the scene, or one whose mesh or material just changed, is drawn alone
        // until it has kept its shape a while: a merged draw would be merged again at once. So is
        // a still one kept out of the still batches for its size or its mirroring.
        const bool moves =
            track.stillFrames < kSettleFrames || track.changesAfterSettling >= kRestlessChanges;
        if (!still && (!moves || frame_ - track.reshapedFrame < uint64_t(kSettleFrames))) {
            continue;
        }
        const glm::ivec3 cell(
            glm::floor(glm::vec3(item.world * glm::vec4(track.localCentre, 1.0f)) / kCellSize));
        GroupKey key{material->mainTexture.get(),
                     material->flat,
                     material->unlit,
                     material->emission.x,
                     material->emission.y,
                     material->emission.z,
                     cell.x,
                     cell.y,
                     cell.z,
                     nullptr,
                     0};
        if (!still) {
            std::get<const Node*>(key) = item.root;
            const int draw = movingCounts_[key]++ / kPartsPerDraw;
            std::get<10>(key) = draw + 1;
        }
        groups_[key].items.push_back(i);
    }
    std::erase_if(groups_, [](const auto& entry) { return entry.second.items.empty(); });
    std::erase_if(movingCounts_, [](const auto& entry) { return entry.second == 0; });
}

void DrawBatches::Update(const SceneSnapshot& scene, glm::vec3 eye) {
    ++frame_;
    batched_.assign(scene.items.size(), false);
    current_.clear();
    GroupItems(scene);
    // A part gone from the scene (destroyed or hidden) starts again from nothing if it comes back.
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        auto gone = it++;
        if (gone->second.seenFrame != frame_) {
            spareTracks_.push_back(tracks_.extract(gone));
        }
    }

    for (const auto& [key, group] : groups_) {
        if (group.items.size() < 2) {
            continue;
        }
        const bool moving = std::get<const Node*>(key) != nullptr;
        CachedBatch& cached = CachedFor(key);
        const bool sameMembers = cached.members.size() == group.items.size() &&
                                 std::equal(group.items.begin(), group.items.end(), cached.members.begin(),
                                            [&scene](size_t index, const MeshRenderer* member) {
                                                return scene.items[index].renderer == member;
                                            });
        // A member that changed its mesh or material has left its group, so the same members
        // mean the same merged mesh.
        if (!sameMembers || !cached.batch.mesh) {
            moving ? MergeMoving(scene, group.items, cached) : MergeStill(scene, group.items, eye, cached);
        }
        if (moving) {
            PoseMoving(scene, group.items, cached.batch);
        }
        cached.usedFrame = frame_;
        current_.push_back(&cached.batch);
        for (size_t index : group.items) {
            batched_[index] = true;
        }
    }
    for (auto it = cache_.begin(); it != cache_.end();) {
        auto unused = it++;
        if (unused->second.usedFrame != frame_) {
            spareBatches_.push_back(cache_.extract(unused));
        }
    }
}

DrawBatches::Track& DrawBatches::TrackOf(const MeshRenderer& renderer) {
    if (auto found = tracks_.find(&renderer); found != tracks_.end()) {
        return found->second;
    }
    if (spareTracks_.empty()) {
        return tracks_[&renderer];
    }
    auto spare = std::move(spareTracks_.back());
    spareTracks_.pop_back();
    spare.key() = &renderer;
    spare.mapped() = Track{};
    return tracks_.insert(std::move(spare)).position->second;
}

DrawBatches::CachedBatch& DrawBatches::CachedFor(const GroupKey& key) {
    if (auto found = cache_.find(key); found != cache_.end()) {
        return found->second;
    }
    if (spareBatches_.empty()) {
        return cache_[key];
    }
    // A batch that went out of use lends its storage: a part walking into the next neighbourhood
    // only moves its batch under a new key.
    auto spare = std::move(spareBatches_.back());
    spareBatches_.pop_back();
    spare.key() = key;
    spare.mapped().members.clear();
    return cache_.insert(std::move(spare)).position->second;
}

void DrawBatches::MergeStill(const SceneSnapshot& scene, const std::vector<size_t>& items, glm::vec3 eye,
                             CachedBatch& cached) {
    auto centreOf = [&](size_t index) {
        const SceneSnapshot::Item& item = scene.items[index];
        return glm::vec3(item.world * glm::vec4(tracks_[item.renderer].localCentre, 1.0f));
    };
    // Nearest first inside the draw too, so the depth test still turns away what the near
    // parts hide.
    std::vector<std::pair<float, size_t>>& order = nearestFirst_;
    order.clear();
    for (size_t index : items) {
        const glm::vec3 offset = centreOf(index) - eye;
        order.emplace_back(glm::dot(offset, offset), index);
    }
    // Ties keep the snapshot's order (the indices rise with it) without stable_sort's buffer.
    std::sort(order.begin(), order.end());
    Batch& batch = cached.batch;
    Mesh& mesh = Refill(batch.mesh, "still parts");
    batch.memberCentres.clear();
    for (const auto& [distance, index] : order) {
        const SceneSnapshot::Item& item = scene.items[index];
        AppendPart(mesh, *item.renderer->mesh, item.world, *item.renderer->materials.front());
        batch.memberCentres.push_back(centreOf(index));
    }
    cached.members.clear();
    for (size_t index : items) {
        cached.members.push_back(scene.items[index].renderer);
    }
    batch.material = SharedLook("still parts", *scene.items[items.front()].renderer->materials.front());
    batch.renderers = int(items.size());
    batch.partWorlds.clear();
    batch.partNormals.clear();
    batch.centre = glm::vec3(0.0f);
    batch.radius = 0.0f;
    ++merges_;
}

void DrawBatches::MergeMoving(const SceneSnapshot& scene, const std::vector<size_t>& items,
                              CachedBatch& cached) {
    Batch& batch = cached.batch;
    Mesh& mesh = Refill(batch.mesh, "moving parts");
    cached.members.clear();
    for (size_t index : items) {
        const SceneSnapshot::Item& item = scene.items[index];
        AppendPart(mesh, *item.renderer->mesh, glm::mat4(1.0f), *item.renderer->materials.front());
        mesh.parts.resize(mesh.positions.size(), float(cached.members.size()));
        cached.members.push_back(item.renderer);
    }
    batch.material = SharedLook("moving parts", *scene.items[items.front()].renderer->materials.front());
    batch.renderers = int(items.size());
    batch.memberCentres.clear();
    batch.centre = glm::vec3(0.0f);
    batch.radius = 0.0f;
    ++merges_;
}

void DrawBatches::PoseMoving(const SceneSnapshot& scene, const std::vector<size_t>& items, Batch& batch) {
    batch.partWorlds.clear();
    batch.partNormals.clear();
    batch.memberCentres.clear();
    glm::vec3 low(0.0f), high(0.0f);
    for (size_t index : items) {
        const SceneSnapshot::Item& item = scene.items[index];
        const Track& track = tracks_[item.renderer];
        batch.partWorlds.push_back(item.world);
        batch.partNormals.push_back(NormalMatrix(item.world));
        const glm::vec3 centre(item.world * glm::vec4(track.localCentre, 1.0f));
        batch.memberCentres.push_back(centre);
        const glm::vec3 reach(track.localRadius * LargestScale(item.world));
        // The first part sets the box, so that the world's origin is not pulled into it. Two parts
        // of radius 1 at x = 0 and x = 4 give a box from -1 to 5 along x and a sphere radius of
        // about 3.3.
        low = batch.partWorlds.size() == 1 ? centre - reach : glm::min(low, centre - reach);
        high = batch.partWorlds.size() == 1 ? centre + reach : glm::max(high, centre + reach);
    }
    batch.centre = (low + high) * 0.5f;
    batch.radius = glm::length(high - low) * 0.5f;
}

}  // namespace engine
