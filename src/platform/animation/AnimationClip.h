#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A keyframed clip over named parts: each track turns (Euler degrees) and shifts one part
// relative to its rest pose. Keys are linearly interpolated; looping clips wrap.
struct AnimationClip {
    struct Keyframe {
        float time = 0.0f;
        glm::vec3 euler{0.0f};
        glm::vec3 offset{0.0f};
    };
    struct Track {
        std::string part;
        std::vector<Keyframe> keys;  // in time order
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
};

}  // namespace engine
