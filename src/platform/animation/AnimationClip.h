#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// A keyframed clip over named parts: each track turns (Euler degrees) and shifts one part
// relative to its rest pose. Keys are linearly interpolated; looping clips wrap.
struct AnimationClip {
    struct Keyframe {
        float time = 0.0f;
        glm::vec3 euler{0.0f};
        glm::vec3 offset{0.0f};
    };
    // A key's turn as one half-angle cosine and sine per Euler axis (x pitch, y yaw, z roll), so
    // sampling works out only the axes that change between two keys.
    struct KeyTurn {
        glm::vec3 cosHalf{1.0f};
        glm::vec3 sinHalf{0.0f};
    };
    struct Track {
        std::string part;
        std::vector<Keyframe> keys;  // in time order
        // Cleared when: Prepare runs again; empty or stale (keys edited since) means not prepared.
        std::vector<KeyTurn> turns;
    };
    enum class Wrap { Once, Loop, ClampForever };

    std::string name;
    float length = 1.0f;
    Wrap wrap = Wrap::Loop;
    std::vector<Track> tracks;

    // Adds a key to the part's track (creating the track).
    AnimationClip& Key(const std::string& part, float time, glm::vec3 euler,
                       glm::vec3 offset = glm::vec3(0.0f));
    // A track's pose at a clip time.
    static void Sample(const Track& track, float time, glm::vec3& euler, glm::vec3& offset);
    // The same pose as a rotation (Node::EulerToQuat of the sampled angles, to float rounding).
    static void Sample(const Track& track, float time, glm::quat& rotation, glm::vec3& offset);
    // Works out every key's turn once, for the rotation Sample. Call again after editing keys.
    void Prepare();
};

}  // namespace engine
