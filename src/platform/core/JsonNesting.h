#pragma once

#include <string_view>

namespace engine {

// How deep brackets nest in a JSON text, counted before it is parsed: a parsed value that nests a
// million deep is copied, compared and printed by recursion, and would end the process on its
// stack long before any check of its contents ran.
class JsonNesting {
  public:
    // Deeper than any file the game reads needs, and far from what a stack minds.
    static constexpr int kLimit = 64;

    // True when some value in `text` opens more than `limit` objects and lists around it. Brackets
    // inside strings do not count; the text need not be valid JSON.
    static bool DeeperThan(std::string_view text, int limit = kLimit);
};

}  // namespace engine
