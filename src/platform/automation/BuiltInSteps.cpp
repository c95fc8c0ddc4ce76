/*
 * Builds the script verbs that drive the engine, the UI and the preference store, and hands them
 * to a ScriptRunner through AddTo. A factory function returns a Step: the least and greatest
 * argument count, a usage text, an action and, for some verbs, a check of the argument values. The
 * seed, wait, frames and set-pref actions ignore the parser's result, so the check must have
 * accepted the line before the action runs. An action answers with a StepOutcome: done, failed
 * with a reason, or a wait in frames or seconds.
 */
#include "platform/automation/BuiltInSteps.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "platform/automation/ScriptRunner.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiInput.h"

namespace engine {

namespace {

using Step = ScriptRunner::Step;

// Quotes inside the text are not escaped, so the result suits messages and the dump but cannot be
// parsed back reliably.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Stream formatting keeps six significant digits by default: 0.5 prints as 0.5, 1234567 as
// 1.23457e+06.
std::string Format(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Scripts act after a frame, as a person does.
StepOutcome AfterOneFrame() {
    return StepOutcome::Frames(1);
}

// Writes why only when the lookup fails, so a caller reads it only after getting null.
Node* FindPath(const std::string& path, std::string& why) {
    Node* node = FindNode(path);
    if (!node) {
        why = "no object at " + path;
    }
    return node;
}

// Tells a missing object from one that lacks a T: the first gets FindPath's message, the second
// reads like "Menu/Title is not a slider". The kind argument serves the message alone; T decides
// what is accepted.
template <class T>
T* FindControl(const std::string& path, const char* kind, std::string& why) {
    Node* node = FindPath(path, why);
    if (!node) {
        return nullptr;
    }
    T* control = node->GetComponent<T>();
    if (!control) {
        why = path + " is not a " + kind;
    }
    return control;
}

// A control a person could use right now.
std::string Usable(const Selectable& control, const std::string& path) {
    // Activity is asked first, so a control that is both inactive and not interactable is reported
    // as inactive.
    if (!control.node().IsActiveInHierarchy()) {
        return path + " is inactive";
    }
    if (!control.IsInteractable()) {
        return path + " is not interactable";
    }
    return {};
}

// Returns an empty string when the argument parses. The index is not tested, so it must lie below
// the least argument count of the step that uses it, as in set-pref: index 2 with three arguments
// required.
std::string CheckArgNumber(const ScriptLine& line, size_t index, bool whole) {
    const std::string& text = line.args[index];
    if (whole) {
        int value = 0;
        return BuiltInSteps::ParseInt(text, value) ? "" : "'" + text + "' is not a whole number";
    }
    double value = 0;
    return BuiltInSteps::ParseDouble(text, value) ? "" : "'" + text + "' is not a number";
}

// ---- steps ----

Step SeedStep() {
    return Step{1, 1, "seed N",
                [](const ScriptLine& line) {
                    int seed = 0;
                    BuiltInSteps::ParseInt(line.args[0], seed);
                    // The cast wraps a negative seed modulo 2^32, so -1 becomes 4294967295 and
                    // different ints still give different seeds.
                    Random::Seed(static_cast<uint32_t>(seed));
                    return StepOutcome::Done();
                },
                [](const ScriptLine& line) { return CheckArgNumber(line, 0, true); }};
}

Step WaitStep() {
    return Step{1, 1, "wait SECONDS",
                [](const ScriptLine& line) {
                    double seconds = 0;
                    BuiltInSteps::ParseDouble(line.args[0], seconds);
                    return StepOutcome::Seconds(seconds);
                },
                [](const ScriptLine& line) {
                    double seconds = 0;
                    // The range tests look at the value only after a successful parse, because a
                    // failed one leaves it without meaning. Both ends are allowed: 0 and 1e6 pass,
                    // -0.1 does not.
                    if (!BuiltInSteps::ParseDouble(line.args[0], seconds) || seconds < 0 || seconds > 1e6) {
                        return "'" + line.args[0] + "' is not a duration (0 to 1000000 seconds)";
                    }
                    return std::string();
                }};
}

Step FramesStep() {
    return Step{1, 1, "frames N",
                [](const ScriptLine& line) {
                    int frames = 0;
                    BuiltInSteps::ParseInt(line.args[0], frames);
                    return StepOutcome::Frames(frames);
                },
                [](const ScriptLine& line) {
                    int frames = 0;
                    // Zero is accepted, as is the upper limit itself. Text such as 2.5 fails in
                    // ParseInt, which demands a whole number.
                    if (!BuiltInSteps::ParseInt(line.args[0], frames) || frames < 0 || frames > 100'000'000) {
                        return "'" + line.args[0] + "' is not a frame count";
                    }
                    return std::string();
                }};
}

Step LoadStep() {
    return Step{1, 1, "load SCENE", [](const ScriptLine& line) {
                    const std::string name = line.args[0];
                    const int index = Engine::Get().SceneIndex(name);
                    // A negative index means the engine knows no scene by that name, so the step
                    // fails before LoadScene is called.
                    if (index < 0) {
                        return StepOutcome::Fail("no scene named " + name);
                    }
                    Engine::Get().LoadScene(index);
                    // The outcome carries a closure as well as the one-frame wait, since the load
                    // cannot be judged at this point. It compares the active scene's name with the
                    // wanted one and returns an empty string when they agree. It captures the name
                    // by value, so it does not depend on this call's locals.
                    return StepOutcome::Frames(1, [name] {
                        return ActiveSceneName() == name
                                   ? std::string()
                                   : "scene " + name + " did not load (" + ActiveSceneName() + " is loaded)";
                    });
                }};
}

Step SetPrefStep() {
    return Step{3, 3, "set-pref int|float|string KEY VALUE",
                [](const ScriptLine& line) {
                    PreferenceStore& store = PreferenceStore::Current();
                    const std::string& type = line.args[0];
                    const std::string& key = line.args[1];
                    const std::string& value = line.args[2];
                    // The type chosen here matters later, because `expect pref` reads its wanted
                    // value according to the type the store reports for the key.
                    if (type == "int") {
                        int v = 0;
                        BuiltInSteps::ParseInt(value, v);
                        store.SetInt(key, v);
                    } else if (type == "float") {
                        float v = 0;
                        BuiltInSteps::ParseFloat(value, v);
                        store.SetFloat(key, v);
                    } else {
                        // Whatever is neither int nor float lands here; the check below lets only
                        // "string" through, so a misspelt type is refused there and not stored as
                        // text.
                        store.SetString(key, value);
                    }
                    return StepOutcome::Done();
                },
                [](const ScriptLine& line) {
                    const std::string& type = line.args[0];
                    if (type == "int") {
                        return CheckArgNumber(line, 2, true);
                    }
                    if (type == "float") {
                        // CheckArgNumber would parse a double and accept 1e39, which a float
                        // cannot hold, so float values are tested with the same parser the action
                        // uses.
                        float v = 0;
                        return BuiltInSteps::ParseFloat(line.args[2], v)
                                   ? std::string()
                                   : "'" + line.args[2] + "' is not a float";
                    }
                    if (type == "string") {
                        return std::string();
                    }
                    return "unknown type '" + type + "'";
                }};
}

Step TapStep() {
    return Step{1, 1, "tap PATH", [](const ScriptLine& line) {
                    const std::string& path = line.args[0];
                    std::string why;
                    // Asking for Selectable accepts whatever kind of control sits at the path, not
                    // just a button.
                    auto* control = FindControl<Selectable>(path, "control", why);
                    if (!control) {
                        return StepOutcome::Fail(why);
                    }
                    // Tap reports through its returned text: empty when the tap went through,
                    // otherwise what stopped it. That is why this step does not call Usable
                    // itself.
                    if (std::string stopped = Engine::Get().Service<UiInput>().Tap(*control);
                        !stopped.empty()) {
                        return StepOutcome::Fail("tap " + path + ": " + stopped);
                    }
                    return AfterOneFrame();
                }};
}

Step ClickStep() {
    return Step{1, 1, "click \"LABEL\"", [](const ScriptLine& line) {
                    const std::string& label = line.args[0];
                    std::vector<Selectable*> matches;
                    // The whole list is scanned and not left at the first match, so that an
                    // ambiguous label can be detected and each candidate named.
                    for (Selectable* control : FindAll<Selectable>()) {
                        // The label must match in full: a control reading "Play again" does not
                        // answer to `click "Play"`. Controls that are not interactable are
                        // skipped, so a disabled twin does not make the label ambiguous.
                        if (control->IsInteractable() && control->VisibleLabel() == label) {
                            matches.push_back(control);
                        }
                    }
                    if (matches.empty()) {
                        return StepOutcome::Fail("no active interactable control reads " + Quoted(label));
                    }
                    // Guessing between equal labels would make the script depend on search order.
                    // Two matches fail with a message like: 2 controls read "OK": A/Ok, B/Ok. The
                    // script can then use `tap` with one of those paths.
                    if (matches.size() > 1) {
                        std::string paths;
                        for (Selectable* match : matches) {
                            paths += (paths.empty() ? "" : ", ") + match->node().Path();
                        }
                        return StepOutcome::Fail(std::to_string(matches.size()) + " controls read " +
                                                 Quoted(label) + ": " + paths);
                    }
                    if (std::string stopped = Engine::Get().Service<UiInput>().Tap(*matches.front());
                        !stopped.empty()) {
                        return StepOutcome::Fail("click " + Quoted(label) + ": " +
                                                 matches.front()->node().Path() + " " + stopped);
                    }
                    return AfterOneFrame();
                }};
}

Step SliderStep() {
    return Step{2, 2, "slider PATH VALUE",
                [](const ScriptLine& line) {
                    const std::string& path = line.args[0];
                    std::string why;
                    auto* slider = FindControl<Slider>(path, "slider", why);
                    if (!slider) {
                        return StepOutcome::Fail(why);
                    }
                    // The value is set on the slider directly and not through UiInput, so this
                    // test is what holds the step to controls a person could use.
                    if (std::string stopped = Usable(*slider, path); !stopped.empty()) {
                        return StepOutcome::Fail(stopped);
                    }
                    float value = 0;
                    BuiltInSteps::ParseFloat(line.args[1], value);
                    slider->SetValue(value);
                    return AfterOneFrame();
                },
                [](const ScriptLine& line) { return CheckArgNumber(line, 1, false); }};
}

Step TypeStep() {
    return Step{2, 2, "type PATH TEXT", [](const ScriptLine& line) {
                    const std::string& path = line.args[0];
                    std::string why;
                    auto* input = FindControl<TextInput>(path, "text input", why);
                    if (!input) {
                        return StepOutcome::Fail(why);
                    }
                    if (std::string stopped = Usable(*input, path); !stopped.empty()) {
                        return StepOutcome::Fail(stopped);
                    }
                    // The order follows a person's edit: focus, change, finish. EndEdit must come
                    // after SetText, so that whatever reacts to the end of the edit runs after the
                    // new text was given.
                    input->Focus();
                    input->SetText(line.args[1]);
                    input->EndEdit();
                    return AfterOneFrame();
                }};
}

// ---- expect ----

std::string ExpectActive(const std::string& path, bool wanted) {
    std::string why;
    Node* node = FindPath(path, why);
    // A missing object fails both `active` and `inactive`, so a mistyped path cannot pass as an
    // inactive object.
    if (!node) {
        return why;
    }
    // One comparison serves both kinds. With wanted false and an active node the two differ, and
    // the message reads "PATH is active".
    if (node->IsActiveInHierarchy() != wanted) {
        return path + (wanted ? " is inactive" : " is active");
    }
    return {};
}

std::string ExpectText(const std::string& path, const std::string& wanted) {
    std::string why;
    Node* node = FindPath(path, why);
    if (!node) {
        return why;
    }
    std::string actual;
    // A node with both components is judged by its TextInput; its Text is not looked at. Neither
    // activity nor the enabled flag is tested here, so text on a hidden node can match, unlike in
    // IsShown.
    if (const auto* input = node->GetComponent<TextInput>()) {
        actual = input->text();
    } else if (const auto* text = node->GetComponent<Text>()) {
        actual = text->text();
    } else {
        return path + " has no text";
    }
    if (actual != wanted) {
        return path + " reads " + Quoted(actual) + ", not " + Quoted(wanted);
    }
    return {};
}

// On screen: active, enabled and under an enabled canvas (a label outside any
// canvas is never drawn).
bool IsShown(const std::string& wanted) {
    for (const Text* text : FindAll<Text>()) {
        const Canvas* canvas = text->GetComponentInParent<Canvas>();
        // The comparison covers the whole text, so "Score: 10" is not found by "Score". One label
        // that meets every condition is enough, however many others read the same but are hidden.
        if (text->IsActiveAndEnabled() && canvas && canvas->enabled() && text->text() == wanted) {
            return true;
        }
    }
    return false;
}

// The type held by the store, not the look of the wanted text, decides how the two are compared. A
// stored int 7 matches "+7" because both become the number 7; a stored string "7" does not, since
// strings are compared character by character.
std::string ExpectPref(const std::string& key, const std::string& wanted) {
    const PreferenceStore& store = PreferenceStore::Current();
    switch (store.TypeOf(key)) {
        case PreferenceType::None:
            return "pref " + key + " is not set";
        case PreferenceType::Int: {
            int expected = 0;
            // A wanted value of 2.0 fails here even if the store holds 2, because ParseInt stops
            // at the point; the message then says the type is the trouble.
            if (!BuiltInSteps::ParseInt(wanted, expected)) {
                return "pref " + key + " holds an int (" + std::to_string(store.GetInt(key)) + "), and '" +
                       wanted + "' is not one";
            }
            const int actual = store.GetInt(key);
            return actual == expected ? ""
                                      : "pref " + key + " is " + std::to_string(actual) + ", not " + wanted;
        }
        case PreferenceType::Float: {
            float expected = 0;
            const float actual = store.GetFloat(key);
            if (!BuiltInSteps::ParseFloat(wanted, expected)) {
                return "pref " + key + " holds a float (" + Format(actual) + "), and '" + wanted +
                       "' is not one";
            }
            // Exact equality works for values written as decimals, because the wanted text is
            // rounded to float just as `set-pref float` rounds its own: 0.1 stored that way equals
            // 0.1 parsed here.
            return actual == expected ? "" : "pref " + key + " is " + Format(actual) + ", not " + wanted;
        }
        case PreferenceType::String: {
            const std::string actual = store.GetString(key);
            return actual == wanted ? ""
                                    : "pref " + key + " is " + Quoted(actual) + ", not " + Quoted(wanted);
        }
    }
    // Every case above returns, so control gets here only with a type value outside those four.
    return {};
}

// The last address the game asked the device to open.
std::string ExpectOpened(const std::string& wanted) {
    // Only a RecordingDevice has the openedUrls list. The cast gives null for a device of another
    // type, and the expectation then fails with that reason.
    const auto* device = dynamic_cast<const RecordingDevice*>(&Device::Current());
    if (!device) {
        return "this device does not keep the addresses it opens";
    }
    if (device->openedUrls.empty()) {
        return "no address was opened";
    }
    // back() on an empty vector is undefined, so the empty test above has to come first. After
    // opening A and then B, expecting A fails.
    const std::string& last = device->openedUrls.back();
    return last == wanted ? "" : "the last address opened is " + Quoted(last) + ", not " + Quoted(wanted);
}

// Ties an expectation's name to its exact argument count, which the step's own bounds of 2 to 3
// cannot express.
struct ExpectKind {
    const char* name;
    int args;  // after the kind
};
// A kind added here also needs a branch in ExpectStep's action. Without one, why stays empty there
// and the expectation passes whatever the state.
constexpr ExpectKind kExpectKinds[] = {
    {"active", 1}, {"inactive", 1}, {"text", 2}, {"shown", 1},  {"not-shown", 1},
    {"pref", 2},   {"scene", 1},    {"log", 1},  {"opened", 1},
};

Step ExpectStep() {
    return Step{2, 3,
                "expect active|inactive PATH, text PATH \"T\", shown|not-shown \"T\", pref KEY V, scene "
                "NAME, log \"T\", opened \"ADDRESS\"",
                [](const ScriptLine& line) {
                    const std::string& kind = line.args[0];
                    // The step's lower bound of two arguments covers this read. The third argument
                    // is touched only by `text` and `pref`, the two kinds the table lists with two
                    // arguments.
                    const std::string& a = line.args[1];
                    std::string why;
                    if (kind == "active" || kind == "inactive") {
                        why = ExpectActive(a, kind == "active");
                    } else if (kind == "text") {
                        why = ExpectText(a, line.args[2]);
                    } else if (kind == "shown") {
                        why = IsShown(a) ? "" : "no active text reads " + Quoted(a);
                    } else if (kind == "not-shown") {
                        why = IsShown(a) ? "an active text reads " + Quoted(a) : "";
                    } else if (kind == "pref") {
                        why = ExpectPref(a, line.args[2]);
                    } else if (kind == "scene") {
                        why = ActiveSceneName() == a ? "" : "scene is " + ActiveSceneName() + ", not " + a;
                    } else if (kind == "log") {
                        why = Log::Contains(a) ? "" : "no log line reads " + Quoted(a);
                    } else if (kind == "opened") {
                        why = ExpectOpened(a);
                    }
                    return why.empty() ? StepOutcome::Done()
                                       : StepOutcome::Fail("expect " + kind + ": " + why);
                },
                [](const ScriptLine& line) {
                    for (const ExpectKind& kind : kExpectKinds) {
                        if (line.args[0] == kind.name) {
                            // args includes the kind itself, hence the minus one: `expect text A
                            // "T"` has three arguments, 3 - 1 = 2, which matches the table.
                            // `expect scene A B` gives 2 against 1 and is refused.
                            return static_cast<int>(line.args.size()) - 1 == kind.args
                                       ? std::string()
                                       : "expect " + line.args[0] + " takes " + std::to_string(kind.args) +
                                             " argument" + (kind.args == 1 ? "" : "s");
                        }
                    }
                    return "unknown expectation '" + line.args[0] + "'";
                }};
}

// Takes an object out of the picture at once, with no frame run: a screenshot before and one after
// show exactly what it covered.
Step HideStep() {
    return Step{1, 1, "hide PATH", [](const ScriptLine& line) {
                    std::string why;
                    Node* node = FindPath(line.args[0], why);
                    if (!node) {
                        return StepOutcome::Fail(why);
                    }
                    // DumpNode stops at a node that is not active, so after this the object and
                    // everything below it are gone from `dump` too.
                    node->SetActive(false);
                    return StepOutcome::Done();
                }};
}

Step DumpStep() {
    return Step{0, 0, "dump", [](const ScriptLine&) {
                    // The flush pushes the tree out at once, so it is not left in the buffer if
                    // the run ends abruptly.
                    std::cout << BuiltInSteps::DumpTree() << std::flush;
                    return StepOutcome::Done();
                }};
}

}  // namespace

// from_chars accepts a leading minus but no plus, so one plus is dropped first.
bool BuiltInSteps::ParseInt(std::string_view text, int& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // The parse must use up the whole text: "12x" stops at the x and fails, and 3000000000 fails
    // as out of range for a 32-bit int. Since "12x" still writes 12 to out, a caller must ignore
    // out when this returns false.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool BuiltInSteps::ParseDouble(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan" as valid numbers; the isfinite test turns them away,
    // so range checks in callers need not handle them. Exponents are fine: 1e3 gives 1000.
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(out);
}

// Parses straight to float and does not narrow a double, so the text is rounded once and a value
// too large for a float fails.
bool BuiltInSteps::ParseFloat(std::string_view text, float& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(out);
}

void BuiltInSteps::DumpNode(const Node& node, int depth, std::string& out) {
    // Testing the node's own flag is enough, because the walk does not go below an inactive node:
    // whatever it reaches from a root has only active ancestors within the walk.
    if (!node.activeSelf()) {
        return;
    }
    // Two spaces a level. The depth must not be negative, since the cast would turn it into a huge
    // count.
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node.name();
    // A field shows its input text, even when empty, in place of a Text on the same node. A
    // disabled Text adds nothing, leaving just the name.
    if (const auto* input = node.GetComponent<TextInput>()) {
        out += " [input " + Quoted(input->text()) + "]";
    } else if (const auto* text = node.GetComponent<Text>(); text && text->enabled()) {
        out += " " + Quoted(text->text());
    }
    if (const auto* toggle = node.GetComponent<Toggle>()) {
        out += toggle->isOn() ? " [on]" : " [off]";
    }
    // Marks add up on one line, for example: Volume [slider 0.5 in 0..1] [not interactable].
    if (const auto* slider = node.GetComponent<Slider>()) {
        out += " [slider " + Format(slider->value()) + " in " + Format(slider->minValue()) + ".." +
               Format(slider->maxValue()) + "]";
    }
    if (const auto* control = node.GetComponent<Selectable>(); control && !control->interactable()) {
        out += " [not interactable]";
    }
    out += '\n';
    // Children follow their parent one level deeper, in the order the node holds them, so
    // indentation alone shows the hierarchy.
    for (const auto& child : node.children()) {
        DumpNode(*child, depth + 1, out);
    }
}

std::string BuiltInSteps::DumpTree() {
    std::string out = "scene " + ActiveSceneName() + "\n";
    // Roots start at depth 1, which sets them two spaces in, under the scene line.
    Engine::Get().ForEachRoot([&](Node& root) { DumpNode(root, 1, out); });
    return out;
}

void BuiltInSteps::AddTo(ScriptRunner& runner) {
    Step seed = SeedStep();
    // Only seed and set-pref carry this flag. Their actions touch just Random or the
    // PreferenceStore and need no loaded scene; a step that looks up nodes must not be given it.
    seed.beforeScenes = true;
    Step setPref = SetPrefStep();
    setPref.beforeScenes = true;
    // The name passed here is the verb, and the usage text inside the Step repeats it, so the two
    // have to be changed together.
    runner.AddStep("seed", std::move(seed));
    runner.AddStep("wait", WaitStep());
    runner.AddStep("frames", FramesStep());
    runner.AddStep("load", LoadStep());
    runner.AddStep("set-pref", std::move(setPref));
    runner.AddStep("tap", TapStep());
    runner.AddStep("click", ClickStep());
    runner.AddStep("slider", SliderStep());
    runner.AddStep("type", TypeStep());
    runner.AddStep("expect", ExpectStep());
    runner.AddStep("hide", HideStep());
    runner.AddStep("dump", DumpStep());
}

}  // namespace engine
