/*
 * Keeps a list of points that must stay visible from one eye position and answers whether a box
 * comes too close to a straight line from that eye to one of them. AddRoute turns a polyline into
 * such points at several heights. Blocks then tests each line in two pieces, with a small margin
 * near the eye and a larger one beyond. A test sees only the marks added so far, so targets have
 * to be registered before scenery is tried.
 */
#include "content/places/FiringLanes.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr float kNearReach = 4.0f;
constexpr float kNearMargin = 0.15f;
constexpr float kFarMargin = 0.6f;

// Does the segment from a to b (parameters t0..t1 of a + t(b - a)) pass through the box?
bool SegmentHitsBox(glm::vec3 a, glm::vec3 b, float t0, float t1, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these two faces, where a division would blow up: the segment misses unless
        // its start already lies between them.
        if (std::abs(d[axis]) < 1e-7f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        float near = (lo[axis] - a[axis]) / d[axis];
        float far = (hi[axis] - a[axis]) / d[axis];
        if (near > far) {
            std::swap(near, far);
        }
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) {
            return false;
        }
    }
    return true;
}

}  // namespace

void FiringLanes::AddRoute(const std::vector<glm::vec3>& points, const std::vector<float>& heights,
                           float spacing) {
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 from = points[i];
        const glm::vec3 to = i + 1 < points.size() ? points[i + 1] : from;
        const int steps = std::max(1, int(std::ceil(glm::length(to - from) / spacing)));
        for (int s = 0; s < steps; ++s) {
            const glm::vec3 p = glm::mix(from, to, float(s) / float(steps));
            for (float h : heights) {
                marks_.push_back(p + glm::vec3(0, h, 0));
            }
        }
        if (i + 1 == points.size()) {
            for (float h : heights) {
                marks_.push_back(to + glm::vec3(0, h, 0));
            }
        }
    }
}

bool FiringLanes::Blocks(glm::vec3 min, glm::vec3 max) const {
    for (const glm::vec3& mark : marks_) {
        const float length = glm::length(mark - eye_);
        if (length < 1e-4f) {
            continue;
        }
        // The margin changes at this fraction of the line: 0.04 for a mark 100 m off, 1 for one
        // within 4 m.
        const float split = std::min(1.0f, kNearReach / length);
        if (SegmentHitsBox(eye_, mark, 0.0f, split, min - glm::vec3(kNearMargin),
                           max + glm::vec3(kNearMargin)) ||
            SegmentHitsBox(eye_, mark, split, 1.0f, min - glm::vec3(kFarMargin),
                           max + glm::vec3(kFarMargin))) {
            return true;
        }
    }
    return false;
}

}  // namespace content
