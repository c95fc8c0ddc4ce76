#pragma once

#include <string>
#include <vector>

namespace engine {

// One step of an automation script: `verb arg arg ...`, with its line number.
struct ScriptLine {
    int number = 0;
    std::string verb;
    std::vector<std::string> args;
};

}  // namespace engine
