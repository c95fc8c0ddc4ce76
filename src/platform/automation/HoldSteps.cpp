/*
 * Lets a script press a control in one step and release it in a later one, with other steps
 * between. Hold presses through UiInput and records the finger in the shared list; Lift finds that
 * record by the same path text, releases the pointer and drops the record.
 */
#include "platform/automation/HoldSteps.h"

#include <string>
#include <vector>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiInput.h"

namespace engine {
namespace {

// Fingers the script keeps down, by control path, on pointer ids clear of `tap`'s.
// Cleared when: lifted, or the app starts.
struct HeldFinger {
    std::string path;
    int pointer;
    // Kept from the press so that Lift can release at the same point without looking the control
    // up again.
    glm::vec2 screen;
};
std::vector<HeldFinger> held;
AppStatics::OnAppStart resetHeld{[] { held.clear(); }};
constexpr int kFirstHoldPointer = UiInput::kScriptPointer + 100;

// Returns the lowest free id. The scan repeats after a clash because the list need not be in id
// order: with offsets 1 and 0 held in that order, the first pass moves 0 to 1 and the second moves
// 1 to 2.
int FreePointer() {
    int pointer = kFirstHoldPointer;
    for (bool taken = true; taken;) {
        taken = false;
        for (const HeldFinger& f : held) {
            if (f.pointer == pointer) {
                ++pointer;
                taken = true;
            }
        }
    }
    return pointer;
}

StepOutcome Hold(const ScriptLine& line) {
    const std::string& path = line.args[0];
    Node* node = Engine::Get().FindNode(path);
    Selectable* control = node ? node->GetComponent<Selectable>() : nullptr;
    if (!control) {
        return StepOutcome::Fail("no control at '" + path + "'");
    }
    if (!control->IsInteractable()) {
        return StepOutcome::Fail("'" + path + "' is not interactable");
    }
    const Canvas* canvas = node->GetComponentInParent<Canvas>();
    const RectLayout* rect = node->GetComponent<RectLayout>();
    if (!canvas || !rect) {
        return StepOutcome::Fail("'" + path + "' is not under a Canvas");
    }
    // Lift searches by path, so one path may have just one finger.
    for (const HeldFinger& f : held) {
        if (f.path == path) {
            return StepOutcome::Fail("'" + path + "' is already held");
        }
    }
    const glm::vec2 screen = canvas->CanvasToScreen(rect->CanvasRect().center());
    UiInput& ui = Service<UiInput>();
    const UiInput::Hit hit = ui.HitTest(screen);
    // A real finger would reach whatever lies on top, so the press goes ahead only if that is this
    // control.
    if (hit.control != control) {
        return StepOutcome::Fail("'" + path + "' is covered" +
                                 (hit ? " by " + hit.graphic->node().Path() : ""));
    }
    const int pointer = FreePointer();
    ui.PointerDown(pointer, screen);
    held.push_back(HeldFinger{path, pointer, screen});
    return StepOutcome::Frames(1);
}

StepOutcome Lift(const ScriptLine& line) {
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->path == line.args[0]) {
            Service<UiInput>().PointerUp(it->pointer, it->screen);
            // Erasing invalidates the iterator, so the loop must be left at once.
            held.erase(it);
            return StepOutcome::Frames(1);
        }
    }
    return StepOutcome::Fail("'" + line.args[0] + "' is not held");
}

}  // namespace

void AddHoldSteps(ScriptRunner& runner) {
    runner.AddStep("hold", ScriptRunner::Step{1, 1, "hold PATH", Hold, {}});
    runner.AddStep("lift", ScriptRunner::Step{1, 1, "lift PATH", Lift, {}});
}

}  // namespace engine
