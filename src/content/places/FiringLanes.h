#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace content {

// The lines from the sniper's eye to everything a player or a scripted shot must reach:
// every character where he stands and along his route, every vehicle and its riders, every
// authored block. Dressing that would stand in one of those lines is left out, so scenery
// never hides a target or stops a shot meant for one.
class FiringLanes {
  public:
    explicit FiringLanes(glm::vec3 eye) : eye_(eye) {}

    void AddMark(glm::vec3 point) { marks_.push_back(point); }
    // Marks points every `spacing` metres along a route, at each of `heights` above it.
    void AddRoute(const std::vector<glm::vec3>& points, const std::vector<float>& heights, float spacing);

    // True when the box (world space) comes near a line: within a hand's breadth close to the eye,
    // where a parapet may stand just under the line, and within 0.6 m farther out, where a
    // swaying aim or a held breath still needs room.
    bool Blocks(glm::vec3 min, glm::vec3 max) const;

    glm::vec3 eye() const { return eye_; }
    size_t size() const { return marks_.size(); }

  private:
    glm::vec3 eye_;
    std::vector<glm::vec3> marks_;  // cleared when: never; one set per place being built
};

}  // namespace content
