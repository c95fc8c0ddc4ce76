#include "platform/automation/AimStep.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/BuiltInSteps.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/input/TouchInput.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/WeaponHandler.h"

namespace engine {
namespace {

// Frames a flick takes: the first turns by the controller's known gain, the rest correct by what
// the view really did (the game's own look scaling sits in between and is not ours to know).
constexpr int kAimFrames = 8;
// Degrees left over that still count as on target (a head at 300 m is about 0.05 degrees).
constexpr float kAimTolerance = 0.01f;

struct Aim {
    Ref<Node> target;
    Ref<FirstPersonController> controller;
    float up = 0.0f;
    // Seconds to lead a moving target by: the view goes where it will be, not where it is.
    float lead = 0.0f;
    // The fastest the view may turn, in screen heights a second; 0: as fast as a flick.
    float heightsPerSecond = 0.0f;
    glm::vec2 gain{0.0f};  // degrees of view per unit of look input, per axis
    glm::vec2 fed{0.0f};
    glm::vec2 before{0.0f};
    // Where the point was last frame, and how far it moved since: a running target is only ever
    // caught up to within its last frame's move. Cleared when: never (one Aim per step).
    std::optional<glm::vec2> lastWanted;
    float drift = 0.0f;
    // The target's own movement, measured frame to frame. Cleared when: never (one Aim per step).
    std::optional<glm::vec3> lastAt;
    glm::vec3 velocity{0.0f};

    glm::vec3 Eye() const {
        const WeaponHandler* handler = controller->weapons.get();
        if (const Camera* eye = handler ? handler->view.get() : nullptr) {
            return eye->node().Position();
        }
        const Node* head = controller->head.get();
        return head ? head->Position() : controller->node().Position();
    }

    glm::vec3 At() const {
        // A part with a collider is aimed at its middle, not at its joint.
        const Collider* shape = target->GetComponent<Collider>();
        return shape ? shape->bounds().center : target->Position();
    }

    void Track() {
        const glm::vec3 at = At();
        if (lastAt && GameClock::frameTime > 0.0) {
            velocity = (at - *lastAt) / static_cast<float>(GameClock::frameTime);
        }
        lastAt = at;
    }

    glm::vec3 Point() const { return At() + velocity * lead + glm::vec3(0.0f, up, 0.0f); }

    // The view's height in degrees, as zoomed now.
    float ViewHeight() const {
        const WeaponHandler* handler = controller->weapons.get();
        const Camera* eye = handler ? handler->view.get() : nullptr;
        return eye ? eye->fieldOfView : 60.0f;
    }

    // What a thumb can turn in one frame: the error toward the point, no longer than the speed allows.
    glm::vec2 Reachable(glm::vec2 error) const {
        if (heightsPerSecond <= 0.0f) {
            return error;
        }
        const float most =
            heightsPerSecond * ViewHeight() * static_cast<float>(std::max(GameClock::frameTime, 1e-3));
        const float length = glm::length(error);
        return length > most ? error * (most / length) : error;
    }

    // Yaw and pitch (degrees) that put the screen centre on the point.
    glm::vec2 Wanted() const {
        const glm::vec3 d = Point() - Eye();
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        return {glm::degrees(std::atan2(d.x, -d.z)), glm::degrees(std::atan2(d.y, flat))};
    }

    // The view's yaw and pitch in the world, at rest.
    glm::vec2 Now() const {
        const glm::vec3 f = controller->AimForward();
        return {glm::degrees(std::atan2(f.x, -f.z)), glm::degrees(std::asin(glm::clamp(f.y, -1.0f, 1.0f)))};
    }

    void Step() {
        FirstPersonController* c = controller.get();
        if (!c || !target) {
            return;
        }
        Track();
        const glm::vec2 now = Now();
        for (int axis = 0; axis < 2; ++axis) {
            const float moved = axis == 0 ? std::remainder(now.x - before.x, 360.0f) : now.y - before.y;
            if (std::abs(fed[axis]) > 1e-6f && std::abs(moved) > 1e-6f) {
                gain[axis] = moved / fed[axis];
            }
        }
        const glm::vec2 wanted = Wanted();
        if (lastWanted) {
            drift = std::abs(std::remainder(wanted.x - lastWanted->x, 360.0f)) +
                    std::abs(wanted.y - lastWanted->y);
        }
        lastWanted = wanted;
        const glm::vec2 error = Reachable({std::remainder(wanted.x - now.x, 360.0f), wanted.y - now.y});
        fed = glm::vec2(std::abs(gain.x) > 1e-6f ? error.x / gain.x : 0.0f,
                        std::abs(gain.y) > 1e-6f ? error.y / gain.y : 0.0f);
        before = now;
        TouchInput& input = TouchInput::Get();
        input.AddAxisDelta("Mouse X", fed.x);
        input.AddAxisDelta("Mouse Y", fed.y);
    }
};

// How far (degrees) the view is from the point.
float Off(const Aim& aim) {
    const glm::vec2 wanted = aim.Wanted();
    const glm::vec2 now = aim.Now();
    return std::abs(std::remainder(wanted.x - now.x, 360.0f)) + std::abs(wanted.y - now.y);
}

// Turns the view onto the object at args[0] (args[first], args[first + 1]: hold-over and lead) over
// `frames` frames, no faster than `heightsPerSecond` (0: a flick); `frames` < 0 picks as many as
// the turn takes at that speed.
StepOutcome TurnOnto(const ScriptLine& line, size_t first, float heightsPerSecond, int frames) {
    Node* target = Engine::Get().FindNode(line.args[0]);
    if (!target) {
        return StepOutcome::Fail("no object at '" + line.args[0] + "'");
    }
    FirstPersonController* controller = FindFirst<FirstPersonController>();
    if (!controller) {
        return StepOutcome::Fail("no player view to aim with");
    }
    auto aim = std::make_shared<Aim>();
    aim->target = Ref<Node>(*target);
    aim->controller = Ref<FirstPersonController>(*controller);
    aim->heightsPerSecond = heightsPerSecond;
    if (line.args.size() > first) {
        BuiltInSteps::ParseFloat(line.args[first], aim->up);
    }
    if (line.args.size() > first + 1) {
        BuiltInSteps::ParseFloat(line.args[first + 1], aim->lead);
    }
    const WeaponHandler* handler = controller->weapons.get();
    const float zoom = handler ? handler->ZoomFactor() : 1.0f;
    aim->gain = glm::vec2(controller->sensitivity * zoom);
    if (frames < 0) {
        // The turn at full speed, then a settle as long as a flick to correct for what the view did.
        const double frameTime = std::max(GameClock::frameTime, 1e-3);
        const double seconds = Off(*aim) / (heightsPerSecond * aim->ViewHeight());
        frames = static_cast<int>(std::ceil(seconds / frameTime)) + kAimFrames * 4;
    }
    StepOutcome outcome = StepOutcome::Frames(frames, [aim]() -> std::string {
        if (!aim->controller || !aim->target) {
            return "the player or the target went away while aiming";
        }
        const float off = Off(*aim);
        return off < kAimTolerance + 2.0f * aim->drift
                   ? ""
                   : "the view did not come onto the target (" + std::to_string(off) + " degrees off)";
    });
    outcome.eachFrame = [aim] { aim->Step(); };
    return outcome;
}

StepOutcome AimAt(const ScriptLine& line) {
    return TurnOnto(line, 1, 0.0f, kAimFrames);
}

StepOutcome SweepTo(const ScriptLine& line) {
    float speed = 0.0f;
    BuiltInSteps::ParseFloat(line.args[1], speed);
    return TurnOnto(line, 2, speed, -1);
}

// Where the object sits in the player's view: degrees from the centre, and whether it is on screen.
StepOutcome Framed(const ScriptLine& line) {
    const Node* target = Engine::Get().FindNode(line.args[0]);
    if (!target) {
        return StepOutcome::Fail("no object at '" + line.args[0] + "'");
    }
    const Camera* eye = Camera::Main();
    if (!eye) {
        return StepOutcome::Fail("no view to look through");
    }
    float least = 0.0f;
    BuiltInSteps::ParseFloat(line.args[1], least);
    const Collider* shape = target->GetComponent<Collider>();
    const glm::vec3 point = shape ? shape->bounds().center : target->Position();
    const glm::vec3 seen = glm::vec3(eye->ViewMatrix() * glm::vec4(point, 1.0f));
    const float off = glm::degrees(std::acos(glm::clamp(-seen.z / glm::length(seen), -1.0f, 1.0f)));
    const glm::vec2 screen = Service<UiScreen>().size();
    const float tanHalf = std::tan(glm::radians(eye->fieldOfView) * 0.5f);
    const bool onScreen = seen.z < 0.0f && std::abs(seen.y / -seen.z) <= tanHalf &&
                          std::abs(seen.x / -seen.z) <= tanHalf * screen.x / std::max(screen.y, 1.0f);
    const std::string where = line.args[0] + " is " + std::to_string(off) + " degrees from the centre";
    if (!onScreen) {
        return StepOutcome::Fail(where + ", off the screen");
    }
    if (off < least) {
        return StepOutcome::Fail(where + ", closer than " + line.args[1]);
    }
    return StepOutcome::Done();
}

// Hold-over metres and lead seconds from args[first] on, when given.
std::string CheckUpAndLead(const ScriptLine& line, size_t first) {
    float value = 0.0f;
    if (line.args.size() > first && !BuiltInSteps::ParseFloat(line.args[first], value)) {
        return "'" + line.args[first] + "' is not a number of metres";
    }
    if (line.args.size() > first + 1 && !BuiltInSteps::ParseFloat(line.args[first + 1], value)) {
        return "'" + line.args[first + 1] + "' is not a number of seconds";
    }
    return "";
}

}  // namespace

void AddAimStep(ScriptRunner& runner) {
    runner.AddStep(
        "framed",
        ScriptRunner::Step{2, 2, "framed PATH DEGREES", Framed, [](const ScriptLine& line) -> std::string {
                               float degrees = 0.0f;
                               return BuiltInSteps::ParseFloat(line.args[1], degrees)
                                          ? std::string()
                                          : "'" + line.args[1] + "' is not a number of degrees";
                           }});
    runner.AddStep("aim", ScriptRunner::Step{1, 3, "aim PATH [UP] [LEAD]", AimAt,
                                             [](const ScriptLine& line) { return CheckUpAndLead(line, 1); }});
    runner.AddStep("sweep", ScriptRunner::Step{2, 4, "sweep PATH SPEED [UP] [LEAD]", SweepTo,
                                               [](const ScriptLine& line) -> std::string {
                                                   float speed = 0.0f;
                                                   if (!BuiltInSteps::ParseFloat(line.args[1], speed) ||
                                                       !(speed > 0.0f) || speed > 100.0f) {
                                                       return "'" + line.args[1] +
                                                              "' is not a speed in screen heights a second";
                                                   }
                                                   return CheckUpAndLead(line, 2);
                                               }});
}

}  // namespace engine
