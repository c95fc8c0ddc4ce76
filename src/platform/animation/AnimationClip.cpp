/*
 * Builds keyframe tracks and samples them at a given time, as Euler angles or as a rotation. Key
 * keeps each track in time order, which both Sample overloads rely on. Prepare stores the sines
 * and cosines of every key, and the rotation Sample reuses them, working them out on the spot for
 * a track that is not prepared. Before the first key and after the last, the nearest key is held;
 * wrapping the time is left to the caller.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip& AnimationClip::Key(const std::string& part, float time, glm::vec3 euler, glm::vec3 offset) {
    auto track = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) { return t.part == part; });
    if (track == tracks.end()) {
        tracks.push_back(Track{part, {}, {}});
        track = tracks.end() - 1;
    }
    const AnimationClip::Keyframe key{time, euler, offset};
    // A key at an already used time goes after the existing one, which makes a step. With keys A
    // and B both at 1 and C at 2, sampling at 1 gives A, while just past 1 the blend runs from B
    // towards C.
    auto at = std::upper_bound(track->keys.begin(), track->keys.end(), time,
                               [](float t, const AnimationClip::Keyframe& k) { return t < k.time; });
    track->keys.insert(at, key);
    return *this;
}

namespace {
AnimationClip::KeyTurn TurnOf(glm::vec3 euler) {
    AnimationClip::KeyTurn turn;
    for (int axis = 0; axis < 3; ++axis) {
        // A quaternion holds half the angle, so 90 degrees gives a sine and cosine of about 0.707
        // each.
        const float half = glm::radians(euler[axis]) * 0.5f;
        turn.cosHalf[axis] = std::cos(half);
        turn.sinHalf[axis] = std::sin(half);
    }
    return turn;
}

// Yaw about Y, then pitch about the turned X, then roll about the turned Z, as Node::EulerToQuat.
// The products of the three single-axis turns written out, most of their terms being zero.
glm::quat RotationOf(const AnimationClip::KeyTurn& turn) {
    const float cx = turn.cosHalf.x, sx = turn.sinHalf.x;
    const float cy = turn.cosHalf.y, sy = turn.sinHalf.y;
    const float cz = turn.cosHalf.z, sz = turn.sinHalf.z;
    // yaw * pitch
    const float w = cy * cx, x = cy * sx, y = sy * cx, z = -sy * sx;
    // then * roll
    return glm::quat(w * cz - z * sz, x * cz + y * sz, y * cz - x * sz, w * sz + z * cz);
}

bool Prepared(const AnimationClip::Track& track) {
    // Only the counts are compared, so changing a key's angles in place calls for a new Prepare.
    return track.turns.size() == track.keys.size();
}

AnimationClip::KeyTurn KeyTurnAt(const AnimationClip::Track& track, size_t key) {
    return Prepared(track) ? track.turns[key] : TurnOf(track.keys[key].euler);
}
}  // namespace

void AnimationClip::Prepare() {
    for (Track& track : tracks) {
        track.turns.clear();
        for (const Keyframe& key : track.keys) {
            track.turns.push_back(TurnOf(key.euler));
        }
    }
}

void AnimationClip::Sample(const Track& track, float time, glm::quat& rotation, glm::vec3& offset) {
    const auto& keys = track.keys;
    if (keys.empty()) {
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        offset = glm::vec3(0.0f);
        return;
    }
    size_t next = 0;
    // Written as a negation so that a NaN time runs to the end and holds the last key, as in the
    // Euler Sample.
    while (next < keys.size() && !(time <= keys[next].time)) {
        ++next;
    }
    if (next == 0 || next == keys.size()) {
        const size_t held = next == 0 ? 0 : keys.size() - 1;
        rotation = RotationOf(KeyTurnAt(track, held));
        offset = keys[held].offset;
        return;
    }
    const Keyframe& from = keys[next - 1];
    const Keyframe& to = keys[next];
    const float span = to.time - from.time;
    // With keys at 1 and 3, a time of 1.5 gives t = 0.25.
    const float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    // The angles blend linearly, as the Euler sample does; an axis that holds between the two keys
    // keeps its worked-out turn, so a swinging limb pays for one sine and cosine, not three.
    AnimationClip::KeyTurn turn = KeyTurnAt(track, next - 1);
    const glm::vec3 euler = glm::mix(from.euler, to.euler, t);
    for (int axis = 0; axis < 3; ++axis) {
        // Exact comparison is right here: an axis with equal angles at both keys can use the turn
        // of the earlier key unchanged.
        if (from.euler[axis] != to.euler[axis]) {
            const float half = glm::radians(euler[axis]) * 0.5f;
            turn.cosHalf[axis] = std::cos(half);
            turn.sinHalf[axis] = std::sin(half);
        }
    }
    rotation = RotationOf(turn);
    offset = glm::mix(from.offset, to.offset, t);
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
