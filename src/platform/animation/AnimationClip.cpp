#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimationClip& AnimationClip::Key(const std::string& part, float time, glm::vec3 euler, glm::vec3 offset) {
    auto track = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) { return t.part == part; });
    if (track == tracks.end()) {
        tracks.push_back(Track{part, {}});
        track = tracks.end() - 1;
    }
    const AnimationClip::Keyframe key{time, euler, offset};
    auto at = std::upper_bound(track->keys.begin(), track->keys.end(), time,
                               [](float t, const AnimationClip::Keyframe& k) { return t < k.time; });
    track->keys.insert(at, key);
    return *this;
}

void AnimationClip::Sample(const Track& track, float time, glm::vec3& euler, glm::vec3& offset) {
    const auto& keys = track.keys;
    if (keys.empty()) {
        euler = offset = glm::vec3(0.0f);
        return;
    }
    if (time <= keys.front().time) {
        euler = keys.front().euler;
        offset = keys.front().offset;
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            euler = glm::mix(keys[i - 1].euler, keys[i].euler, t);
            offset = glm::mix(keys[i - 1].offset, keys[i].offset, t);
            return;
        }
    }
    euler = keys.back().euler;
    offset = keys.back().offset;
}

}  // namespace engine
