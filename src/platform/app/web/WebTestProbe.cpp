/*
 * Answers short text requests from the page with JSON read from the live game. sniper_probe passes
 * the request to WebTestProbe::Answer, Answered splits it into a verb and an argument and picks
 * the helper, and Answer adds the frame count before turning the result into text. Helpers look up
 * nodes, controls and preferences afresh on each call and keep nothing between calls. A lookup
 * that cannot be met, such as a missing node or camera, comes back as an object with an "error"
 * text, so the caller should check for that key first.
 */
#include "platform/app/web/WebTestProbe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/WeaponHandler.h"

namespace engine {

namespace {

// Converts the node's rect through its root canvas to screen pixels. An inactive node is still
// measured, with "active" telling the caller so; cx and cy give the middle, a natural spot to
// press.
nlohmann::json ScreenRect(const Node& node) {
    Canvas* canvas = RootCanvasOf(node);
    if (!canvas) {
        return {{"error", node.Path() + " is not under a Canvas"}};
    }
    const UiRect rect = canvas->CanvasToScreen(CanvasRectOf(node));
    return {{"path", node.Path()},   {"active", node.IsActiveInHierarchy()},
            {"x", rect.x},           {"y", rect.y},
            {"width", rect.width},   {"height", rect.height},
            {"cx", rect.center().x}, {"cy", rect.center().y}};
}

// Finds a control by its exact visible label and insists on a single match. With none or two, the
// error gives the count instead of picking one, so a test cannot press the wrong control
// unnoticed.
nlohmann::json Labelled(const std::string& label) {
    std::vector<Selectable*> matches;
    for (Selectable* control : FindAll<Selectable>()) {
        if (control->IsInteractable() && control->VisibleLabel() == label) {
            matches.push_back(control);
        }
    }
    if (matches.size() != 1) {
        return {{"error", std::to_string(matches.size()) + " active controls read \"" + label + "\""}};
    }
    return ScreenRect(matches.front()->node());
}

nlohmann::json Point(const Node& node) {
    const Camera* camera = Camera::Main();
    if (!camera) {
        return {{"error", "no camera draws the frame"}};
    }
    const glm::vec2 screen = Engine::Get().Service<UiScreen>().size();
    const glm::vec4 clip = camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix() *
                           glm::vec4(node.Position(), 1.0f);
    // At w of zero or below the point is level with or behind the camera, where the division below
    // would blow up or mirror it onto the screen.
    if (clip.w <= 0.0f) {
        return {{"path", node.Path()}, {"inFront", false}};
    }
    // Dividing by w gives -1 to 1 across the view with y up, while the screen has y down, hence
    // the opposite signs. On a 1920 by 1080 screen, (0.5, 0.5) becomes x = 0.75 * 1920 = 1440 and
    // y = 0.25 * 1080 = 270. Nothing is clamped: an x of 1.5 gives 2400, so "inFront" does not
    // mean on screen.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {{"path", node.Path()},
            {"inFront", true},
            {"x", (ndc.x * 0.5f + 0.5f) * screen.x},
            {"y", (0.5f - ndc.y * 0.5f) * screen.y},
            {"fieldOfView", camera->fieldOfView},
            {"distance", glm::distance(camera->node().Position(), node.Position())}};
}

// Some active text under an enabled canvas reads exactly this.
nlohmann::json Shown(const std::string& wanted) {
    // The first match ends the search, so with several equal texts only one path is reported.
    for (const Text* text : FindAll<Text>()) {
        const Canvas* canvas = text->GetComponentInParent<Canvas>();
        if (text->IsActiveAndEnabled() && canvas && canvas->enabled() && text->text() == wanted) {
            return {{"shown", true}, {"path", text->node().Path()}};
        }
    }
    return {{"shown", false}};
}

// Every control a finger can press now, on the screen in canvas pixels, with the screen's safe
// area: a test checks none of them lies under a notch.
nlohmann::json Controls() {
    const UiScreen& screen = Engine::Get().Service<UiScreen>();
    nlohmann::json list = nlohmann::json::array();
    for (Selectable* control : FindAll<Selectable>()) {
        const Canvas* canvas = RootCanvasOf(control->node());
        // Requiring a root canvas here also keeps ScreenRect from putting an error object into the
        // list.
        if (control->IsInteractable() && control->IsActiveAndEnabled() && canvas && canvas->enabled()) {
            list.push_back(ScreenRect(control->node()));
        }
    }
    const ScreenInsets& safe = screen.safeInsets();
    return {
        {"width", screen.size().x},
        {"height", screen.size().y},
        {"pixelsPerPoint", screen.pixelsPerPoint()},
        {"safe", {{"left", safe.left}, {"top", safe.top}, {"right", safe.right}, {"bottom", safe.bottom}}},
        {"controls", list}};
}

// The stored type picks the getter, so the number 3 and the string "3" stay distinct in the JSON.
// A key that is not stored gives null rather than a getter's default.
nlohmann::json Pref(const std::string& key) {
    const PreferenceStore& store = PreferenceStore::Current();
    switch (store.TypeOf(key)) {
        case PreferenceType::Int:
            return {{"key", key}, {"value", store.GetInt(key)}};
        case PreferenceType::Float:
            return {{"key", key}, {"value", store.GetFloat(key)}};
        case PreferenceType::String:
            return {{"key", key}, {"value", store.GetString(key)}};
        case PreferenceType::None:
            break;
    }
    return {{"key", key}, {"value", nullptr}};
}

// Reports the first active controller found. One without a WeaponHandler beside it counts as
// unzoomed, with a factor of 1.
nlohmann::json PlayerView() {
    for (const FirstPersonController* view : FindAll<FirstPersonController>()) {
        if (view->IsActiveAndEnabled()) {
            const WeaponHandler* weapons = view->GetComponent<WeaponHandler>();
            return {{"yaw", view->yaw()},
                    {"pitch", view->pitch()},
                    {"zoom", weapons ? weapons->ZoomFactor() : 1.0f}};
        }
    }
    return {{"error", "no player view"}};
}

nlohmann::json Answered(std::string_view request) {
    // Checked before any verb, because the helpers reach for the engine's services and scene
    // objects.
    if (!Engine::Exists()) {
        return {{"error", "the game has not started"}};
    }
    // Only the first space splits, so "label New Game" gives the verb "label" and the argument
    // "New Game". With no space the whole request is the verb and the argument is empty.
    const size_t space = request.find(' ');
    const std::string verb(request.substr(0, space));
    const std::string argument(space == std::string_view::npos ? "" : request.substr(space + 1));
    if (verb == "scene") {
        return {{"scene", ActiveSceneName()}};
    }
    if (verb == "controls") {
        return Controls();
    }
    if (verb == "pref") {
        return Pref(argument);
    }
    if (verb == "shown") {
        return Shown(argument);
    }
    if (verb == "view") {
        return PlayerView();
    }
    if (verb == "label") {
        return Labelled(argument);
    }
    if (verb == "text") {
        const Node* node = FindNode(argument);
        // A missing node and a node without a Text both end in the same error; past that check
        // node is known to be set.
        const Text* text = node ? node->GetComponent<Text>() : nullptr;
        if (!text) {
            return {{"error", "no text " + argument}};
        }
        return {{"path", node->Path()}, {"text", text->text()}, {"active", text->IsActiveAndEnabled()}};
    }
    if (verb == "rect" || verb == "point") {
        const Node* node = FindNode(argument);
        if (!node) {
            return {{"error", "no object " + argument}};
        }
        return verb == "rect" ? ScreenRect(*node) : Point(*node);
    }
    return {{"error", "unknown request " + verb}};
}

}  // namespace

std::string WebTestProbe::Answer(std::string_view request) {
    // Every branch of Answered returns a JSON object, which adding "frame" by key relies on; an
    // array would throw here.
    nlohmann::json answer = Answered(request);
    // Frames run so far: a test waits on these, not on the wall clock, for its input to be seen.
    answer["frame"] = GameClock::frameCount;
    return answer.dump();
}

void WebTestProbe::Link() {}

}  // namespace engine

// The answer stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sniper_probe(const char* request) {
    // Static so that the returned pointer outlives the call; a local string would be destroyed
    // before the page could read it.
    static std::string answer;
    // A null request becomes an empty one, since a string_view must not be built from a null
    // pointer.
    answer = engine::WebTestProbe::Answer(request ? request : "");
    return answer.c_str();
}
