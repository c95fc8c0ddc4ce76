/*
 * Assembles the dialog in which the player types a name: a prompt, a text field, a warning line
 * and an OK button, all handed to one NameManager that works with them. The finished panel is left
 * in `screens.namePanel` for other menu code to open. `screens.canvas` must be set before the
 * call, because the modal is built under it.
 */
#include "content/menus/NamePanel.h"

#include "content/menus/MenuWidgets.h"
#include "frontend/NameManager.h"
#include "mission/TextTyper.h"
#include "platform/core/Node.h"

namespace content {

using engine::Node;
using engine::RectSpec;
namespace ui = engine::ui;

namespace {
constexpr int kNameCharacters = 16;
}

void BuildNamePanel(MenuScreens& screens) {
    Node& window = MakeModal(*screens.canvas, "NamePanel", "Your Name", {780.0f, 470.0f});
    // MakeModal returns the inner window; its parent is the whole modal, so the manager and the
    // stored reference go there.
    Node& panel = *window.parent();
    NameManager& names = panel.AddComponent<NameManager>();
    names.namePanel = panel;
    names.buttonAudioSource = screens.click;

    engine::Text& prompt =
        ui::MakeLabel(window, "Prompt", "", RectSpec::At({0.5f, 0.0f}, {0.0f, 96.0f}, {700, 50}), 32.0f);
    TextTyper& typer = prompt.node().AddComponent<TextTyper>();
    typer.textt = prompt;
    typer.letterPause = 0.06f;
    names.nameText = typer;

    engine::TextInput& input =
        ui::MakeTextInput(window, "Input", RectSpec::At({0.5f, 0.0f}, {0.0f, 172.0f}, {600, kTouchTarget}),
                          "", kNameCharacters);
    names.nameInput = input;
    names.placeholderText = input.placeholder;

    Node& required = ui::MakeLabel(window, "Required", "Please type a name first",
                                   RectSpec::At({0.5f, 0.0f}, {0.0f, 272.0f}, {600, 40}), 26.0f,
                                   engine::TextAlign::Center, ui::Theme::kDanger)
                         .node();
    names.required = required;

    engine::Button& ok = MakeMenuButton(
        window, "OK", "OK", RectSpec::At({0.0f, 1.0f}, {24.0f, -24.0f}, {240, kTouchTarget}), true);
    // The listener keeps a Ref and tests it on each tap, so a tap after the manager is gone does
    // nothing.
    engine::Ref<NameManager> owner(names);
    ok.onClick.AddListener(ok, [owner] {
        if (owner) {
            owner->SetName();
        }
    });
    names.okButton = ok;
    MakeCloseButton(window);
    screens.namePanel = panel;
}

}  // namespace content
