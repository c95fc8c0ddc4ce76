/*
 * Gives each finger the lowest free pointer number from 1 up and holds it until Lift; an unknown
 * finger gets -1 unless add is set.
 */
#include "platform/input/FingerPointers.h"

#include <algorithm>

namespace engine {

int FingerPointers::PointerFor(int64_t finger, bool add) {
    for (const auto& [id, pointer] : fingers_) {
        if (id == finger) {
            return pointer;
        }
    }
    if (!add) {
        return -1;
    }
    int pointer = 1;
    // With 1 and 3 taken this stops at 2.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [pointer](const auto& f) { return f.second == pointer; })) {
        ++pointer;
    }
    fingers_.emplace_back(finger, pointer);
    return pointer;
}

void FingerPointers::Lift(int64_t finger) {
    std::erase_if(fingers_, [finger](const auto& f) { return f.first == finger; });
}

}  // namespace engine
