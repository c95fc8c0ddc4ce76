#pragma once

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/ui/UiHelpers.h"

class InfoDialoge;
class TopBarScript;
class Tutorial;
enum class WhichTutorial;

// The pieces every menu screen is made of, so the screens share one look and
// one size of touch target. Built for a landscape phone: 1280x720 canvas units.
namespace content {

// The smallest side of anything a finger presses.
inline constexpr float kTouchTarget = 88.0f;
// What a modal window leaves above and below it when a short screen makes it shorter.
inline constexpr float kShortModalMargin = 12.0f;

struct MenuStyle {
    static constexpr engine::Color kBackdropTop = engine::Rgb(0x1B2630);
    static constexpr engine::Color kBackdropBottom = engine::Rgb(0x0A0E12);
    static constexpr engine::Color kDim = engine::Rgb(0x000000, 0.62f);
    static constexpr engine::Color kWindow = engine::Rgb(0x17212A, 0.97f);
    static constexpr engine::Color kWindowEdge = engine::Rgb(0xE8A33A);
    static constexpr engine::Color kCallout = engine::Rgb(0xFFF4DC, 0.96f);
    static constexpr float kWindowCorner = 18.0f;
};

// A full-screen dark backdrop, with a faint scope reticle unless told not to, drawn behind the screens.
void MakeBackdrop(engine::Node& canvas, bool withReticle = true);

// A primary (amber) or secondary (slate) button.
engine::Button& MakeMenuButton(engine::Node& parent, const std::string& name, const std::string& label,
                               const engine::RectSpec& rect, bool primary = false);

// Calls `call(target)` when the button is clicked; a target gone by then is left alone.
template <class Target, class Call>
void Bind(engine::Button& button, Target& target, Call call) {
    engine::Ref<Target> bound(target);
    button.onClick.AddListener(button, [bound, call] {
        if (bound) {
            call(*bound);
        }
    });
}

// Shows `target` when the button is clicked (opens a panel).
void ShowOnClick(engine::Button& button, engine::Node& target);
// The same with the menu's click sound.
void OpenOnClick(engine::Button& button, engine::Node& target, const engine::Ref<engine::AudioSource>& click);

// Where a modal's window sits and how much it dims what is behind it.
struct ModalPlacement {
    glm::vec2 anchor{0.5f, 0.5f};  // of the screen, and of the window (its pivot)
    glm::vec2 offset{0.0f, 0.0f};
    float dim = MenuStyle::kDim.a;
};

// A modal window: a root `name` that fills the canvas, hidden, with a dim blocker
// that takes every touch outside the window, and a titled "Window" (in the middle
// unless placed). Returns the window; its parent is the root to show and hide.
engine::Node& MakeModal(engine::Node& canvas, const std::string& name, const std::string& title,
                        glm::vec2 size, const ModalPlacement& placement = {});
// A "Close" button in the window's bottom-right corner that hides the modal.
engine::Button& MakeCloseButton(engine::Node& window, const std::string& label = "Close");

// A screen-sized page with a title: the main menu, mission selection, the shop.
engine::Node& MakeScreen(engine::Node& canvas, const std::string& name, const std::string& title);
// A "Back" button in a screen's bottom-left corner.
engine::Button& MakeBackButton(engine::Node& screen);

// The top bar of a menu screen: name (a button opening `namePanel` when given),
// its hint, cash and the hidden energy meter. Name the screen's copy "TopBar".
TopBarScript& MakeTopBar(engine::Node& screen, engine::Node* namePanel = nullptr);

// A hint bubble of a tutorial; it never takes a touch, so the screen under it stays usable.
engine::Node& MakeCallout(engine::Node& parent, const std::string& name, const std::string& text,
                          const engine::RectSpec& rect);
// A tutorial of callouts, one after another (each `rect` placed near what it explains).
struct CalloutSpec {
    std::string text;
    engine::RectSpec rect;
    // Where it stands on a short canvas (a phone), if not at `rect`.
    std::optional<engine::RectSpec> shortRect{};
};
Tutorial& MakeTutorial(engine::Node& parent, const std::string& name, WhichTutorial type,
                       const std::vector<CalloutSpec>& callouts, float secondsEach = 3.0f);

// The information dialog: a message and an "OK" button that closes it.
InfoDialoge& MakeInfoDialog(engine::Node& canvas);

}  // namespace content
