/*
 * Blends keyframed clips into the local rotations and positions of named nodes. Play, CrossFade
 * and Queue only edit layers_ and queue_; no node moves until Advance, which steps each layer's
 * time and weight, drops faded-out layers, applies the pose and then starts a queued clip if one
 * is due. Layers and the queue hold indexes into clips_, and tracks resolve to indexes into
 * parts_, so neither list may shrink or be reordered.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"

namespace engine {
namespace {
// Searches depth first and includes the root itself, so when two nodes share a name the first one
// met wins.
Node* FindByName(Node& root, const std::string& name) {
    if (root.name() == name) {
        return &root;
    }
    for (const auto& child : root.children()) {
        if (Node* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

// A known name is replaced in its old slot, so indexes held by layers_ and queue_ stay good. Its
// resolved parts are cleared because TrackParts notices a changed track count, not changed part
// names.
void Animation::AddClip(AnimationClip clip) {
    clip.Prepare();
    const int existing = FindClip(clip.name);
    if (existing >= 0) {
        clips_[existing] = std::move(clip);
        if (existing < static_cast<int>(trackParts_.size())) {
            trackParts_[existing].clear();
        }
    } else {
        clips_.push_back(std::move(clip));
    }
}

int Animation::FindClip(std::string_view name) const {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animation::Play(std::string_view name) {
    const int clip = FindClip(name);
    if (clip < 0) {
        return false;
    }
    layers_.clear();
    queue_.clear();
    layers_.push_back(Layer{clip, 0.0f, 1.0f, 1.0f, 0.0f});
    return true;
}

bool Animation::CrossFade(std::string_view name, float seconds) {
    const int clip = FindClip(name);
    if (clip < 0) {
        return false;
    }
    if (seconds <= 0.0f) {
        return Play(name);
    }
    const float rate = 1.0f / seconds;
    bool found = false;
    // A layer caught mid-fade turns round from its current weight: at 0.4 with a 0.5 second fade
    // the rate is 2 per second, so it is full again after 0.3 seconds.
    for (Layer& layer : layers_) {
        if (layer.clip == clip) {
            found = true;
            layer.target = 1.0f;
        } else {
            layer.target = 0.0f;
        }
        layer.fadeSpeed = rate;
    }
    if (!found) {
        // Starts at weight 0, but when it is the only layer ApplyPose divides by the total, so it
        // shows at full strength from the first step.
        layers_.push_back(Layer{clip, 0.0f, 0.0f, 1.0f, rate});
    }
    return true;
}

bool Animation::Queue(std::string_view name) {
    const int clip = FindClip(name);
    if (clip < 0) {
        return false;
    }
    // Only the newest layer is asked. A looping clip never finishes, so a clip queued behind it
    // would wait for ever.
    const bool currentLoops =
        !layers_.empty() && clips_[layers_.back().clip].wrap == AnimationClip::Wrap::Loop;
    if (layers_.empty() || currentLoops) {
        return Play(name);
    }
    queue_.push_back(clip);
    return true;
}

// Parts stay in the last pose applied, since Advance does nothing without layers.
void Animation::Stop() {
    layers_.clear();
    queue_.clear();
}

bool Animation::IsPlaying(std::string_view name) const {
    const int clip = FindClip(name);
    return std::any_of(layers_.begin(), layers_.end(),
                       [&](const Layer& layer) { return layer.clip == clip && layer.target > 0.0f; });
}

std::string_view Animation::current() const {
    const Layer* best = nullptr;
    for (const Layer& layer : layers_) {
        if (!best || layer.weight > best->weight ||
            (layer.weight == best->weight && layer.target > best->target)) {
            best = &layer;
        }
    }
    return best ? std::string_view(clips_[best->clip].name) : std::string_view();
}

void Animation::PostUpdate() {
    Advance(static_cast<float>(GameClock::frameTime));
}

void Animation::Advance(float dt) {
    if (layers_.empty()) {
        return;
    }
    bool finished = false;
    for (Layer& layer : layers_) {
        const AnimationClip& clip = clips_[layer.clip];
        layer.time += dt * speed;
        // A finished Once layer is not removed: it holds its last pose and sets this again on
        // later steps, so a clip queued after the end still starts.
        if (clip.wrap == AnimationClip::Wrap::Once && layer.time >= clip.length && layer.target > 0.0f) {
            finished = true;
        }
        if (layer.fadeSpeed > 0.0f) {
            const float step = layer.fadeSpeed * dt;
            // Clamping lands the weight exactly on its target (0.95 plus a step of 0.1 gives 1,
            // not 1.05), which the equality test below relies on.
            layer.weight = layer.weight < layer.target ? std::min(layer.target, layer.weight + step)
                                                       : std::max(layer.target, layer.weight - step);
            if (layer.weight == layer.target) {
                layer.fadeSpeed = 0.0f;
            }
        }
    }
    std::erase_if(layers_, [](const Layer& layer) { return layer.target <= 0.0f && layer.weight <= 0.0f; });
    ApplyPose();
    if (finished && !queue_.empty()) {
        const int next = queue_.front();
        queue_.erase(queue_.begin());
        // Play empties queue_, so the clips still waiting are put back after it.
        const std::vector<int> rest = queue_;
        Play(clips_[next].name);
        queue_ = rest;
    }
}

int Animation::PartIndex(const std::string& name) {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    Node* found = FindByName(node(), name);
    // The rest pose is whatever the node holds when its name is first resolved. A name with no
    // node still gets an entry, which keeps track indexes aligned and spares a repeat search.
    parts_.push_back(Part{name, Ref<Node>(found), found ? found->LocalRotation() : glm::quat(1, 0, 0, 0),
                          found ? found->LocalPosition() : glm::vec3(0.0f)});
    return static_cast<int>(parts_.size()) - 1;
}

const std::vector<int>& Animation::TrackParts(int clip) {
    if (trackParts_.size() < clips_.size()) {
        trackParts_.resize(clips_.size());
    }
    std::vector<int>& parts = trackParts_[clip];
    if (parts.size() != clips_[clip].tracks.size()) {
        parts.clear();
        for (const AnimationClip::Track& track : clips_[clip].tracks) {
            parts.push_back(PartIndex(track.part));
        }
    }
    return parts;
}

void Animation::ApplyPose() {
    float total = 0.0f;
    for (const Layer& layer : layers_) {
        total += layer.weight;
    }
    if (total <= 0.0f) {
        return;
    }
    // Resolving can grow parts_, so it is done for every layer before blend_ is sized to match.
    for (const Layer& layer : layers_) {
        TrackParts(layer.clip);
    }
    blend_.assign(parts_.size(), Blend{});
    // Each layer's tracks blend into their parts by the layer's share of the weight; a part a layer
    // does not move keeps its rest pose for that share.
    for (const Layer& layer : layers_) {
        const float w = layer.weight / total;
        if (w <= 0.0f) {
            continue;
        }
        const AnimationClip& clip = clips_[layer.clip];
        float t = layer.time;
        if (clip.wrap == AnimationClip::Wrap::Loop && clip.length > 0.0f) {
            t = std::fmod(t, clip.length);
        } else {
            t = std::min(t, clip.length);
        }
        const std::vector<int>& parts = trackParts_[layer.clip];
        for (size_t k = 0; k < clip.tracks.size(); ++k) {
            glm::quat turn;
            glm::vec3 shift;
            AnimationClip::Sample(clip.tracks[k], t, turn, shift);
            Blend& b = blend_[parts[k]];
            b.weight += w;
            // Keeps a running average: weights 0.75 then 0.25 give shares of 1 and 0.25, so the
            // second turn pulls the result a quarter of the way.
            const float share = w / b.weight;
            // A part that only this layer has moved so far takes its turn whole.
            b.rotation = share >= 1.0f ? turn : glm::slerp(b.rotation, turn, share);
            b.offset += shift * w;
        }
    }
    for (size_t i = 0; i < parts_.size(); ++i) {
        Node* target = parts_[i].node.get();
        if (!target) {
            continue;
        }
        const Blend& b = blend_[i];
        // A weight below 1 means some layers did not move this part: 0.25 takes a quarter of the
        // turn away from rest, and 0 returns the part to rest.
        const glm::quat rotation = b.weight >= 1.0f
                                       ? b.rotation
                                       : glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), b.rotation, b.weight);
        // A part whose pose is what it already holds is left alone, so nothing following it
        // (its colliders, its renderers) hears of a move that did not happen.
        const glm::quat pose = parts_[i].restRotation * rotation;
        const glm::vec3 position = parts_[i].restPosition + b.offset;
        if (glm::normalize(pose) != target->LocalRotation()) {
            target->SetLocalRotation(pose);
        }
        if (position != target->LocalPosition()) {
            target->SetLocalPosition(position);
        }
    }
}

}  // namespace engine
