#pragma once

#include <string>
#include <string_view>

namespace engine {

class Node;
class ScriptRunner;

// The automation steps that need only the engine, the UI and the preference
// store: seed, wait, frames, load, set-pref, tap, click, slider, type, expect, dump.
// Steps that drive the UI run one frame after acting, as a finger's tap takes one.
class BuiltInSteps {
  public:
    static void AddTo(ScriptRunner& runner);

    // Whole-argument number parsing, shared with the steps other subsystems add.
    static bool ParseInt(std::string_view text, int& out);
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseDouble(std::string_view text, double& out);

    // The active object tree of the loaded scenes, one node a line, with each
    // text's content, a toggle's state, a slider's and a field's value.
    static std::string DumpTree();
    static void DumpNode(const Node& node, int depth, std::string& out);
};

}  // namespace engine
