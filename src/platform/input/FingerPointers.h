#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The pointer number each finger on the glass goes by, from its press to its lift. A new finger
// takes the lowest free number, so pointer numbers stay small however many touches come and go.
// Each window backend keeps one (cleared when: the window loses its fingers, or is made).
class FingerPointers {
  public:
    // The finger's pointer; a finger not seen before takes one when `add`, otherwise -1.
    int PointerFor(int64_t finger, bool add);
    void Lift(int64_t finger);
    void Clear() { fingers_.clear(); }

  private:
    std::vector<std::pair<int64_t, int>> fingers_;
};

}  // namespace engine
