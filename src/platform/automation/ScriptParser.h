#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/ScriptLine.h"

namespace engine {

// Splits an automation script into steps. One step a line; `#` outside quotes
// starts a comment; arguments are separated by blanks and may be quoted with
// "..." (inside, \" and \\ stand for " and \). Blank lines are skipped.
class ScriptParser {
  public:
    struct Result {
        std::vector<ScriptLine> lines;
        // "script:LINE: why" for the first malformed line, else empty.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static Result Parse(std::string_view source);
    // Splits one line's words. Returns "" or why the line is malformed.
    static std::string SplitWords(std::string_view line, std::vector<std::string>& words);
};

}  // namespace engine
