/*
 * Supplies the pieces the menu screens are put together from, the larger ones made of the smaller:
 * buttons go through MakeMenuButton, tutorial tips through MakeCallout, and the information dialog
 * through MakeModal. Modals are built hidden, with a root that holds both the touch blocker and
 * the window, so opening or closing one means switching the root. The click helpers keep a Ref to
 * their target and test it on each click before using it.
 */
#include "content/menus/MenuWidgets.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/style/Modal.h"
#include "content/style/UiStyle.h"
#include "menus/TopBarScript.h"
#include "menus/Tutorial.h"
#include "mission/InfoDialoge.h"
#include "platform/input/InputWords.h"

namespace content {

using engine::Button;
using engine::Color;
using engine::Image;
using engine::Node;
using engine::RectSpec;
using engine::Text;
using engine::TextAlign;
namespace ui = engine::ui;

namespace {

// An image that takes no touches, so decoration laid over a control does not swallow its taps. A
// corner of half the size makes a circle, as with the 14-unit dot and its corner of 7.
Image& Decor(Node& parent, const std::string& name, const RectSpec& rect, Color color, float corner = 0.0f) {
    Image& image = ui::MakeImage(parent, name, rect, color);
    image.raycastTarget = false;
    image.cornerRadius = corner;
    return image;
}

// Stores a Ref instead of the reference it was given, because the listener runs later and has to
// be able to test whether the target is still there.
void HideOnClick(Button& button, Node& target) {
    engine::Ref<Node> hide(target);
    button.onClick.AddListener(button, [hide] {
        if (hide) {
            hide->SetActive(false);
        }
    });
}

}  // namespace

// Only switches the target on, so clicking again while it is open changes nothing. It plays no
// sound; OpenOnClick is the variant that does.
void ShowOnClick(Button& button, Node& target) {
    engine::Ref<Node> show(target);
    button.onClick.AddListener(button, [show] {
        if (show) {
            show->SetActive(true);
        }
    });
}

// The sound and the target are tested separately: without a click source the target still opens,
// only silently.
void OpenOnClick(Button& button, Node& target, const engine::Ref<engine::AudioSource>& click) {
    engine::Ref<Node> show(target);
    button.onClick.AddListener(button, [show, click] {
        if (click) {
            click->Play();
        }
        if (show) {
            show->SetActive(true);
        }
    });
}

void MakeBackdrop(Node& canvas, bool withReticle) {
    Node& backdrop = ui::MakeNode(canvas, "Backdrop");
    // The lower colour fills the whole canvas, and the upper one is laid over the top 55 percent
    // at 0.8 opacity, so some of the first shows through. The order of the two matters.
    Decor(backdrop, "Bottom", RectSpec::Fill(), MenuStyle::kBackdropBottom);
    Decor(backdrop, "Top", RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.55f}),
          MenuStyle::kBackdropTop.WithAlpha(0.8f));
    if (!withReticle) {
        return;
    }
    // A scope's reticle, large and faint, off to the right.
    Node& reticle =
        ui::MakeNode(backdrop, "Reticle", RectSpec::At({1.0f, 0.5f}, {-120.0f, 30.0f}, {520, 520}));
    const Color line = engine::Rgb(0xE8A33A, 0.10f);
    // With a corner of 260, half of 520, this is a full disc. The next image, 10 units in on each
    // side and so 500 across with a corner of 250, covers its middle in nearly the backdrop's
    // colour and leaves a ring 10 wide.
    Decor(reticle, "Ring", RectSpec::Fill(), line, 260.0f);
    Decor(reticle, "Inner", RectSpec::Fill(10.0f), MenuStyle::kBackdropTop.WithAlpha(0.9f), 250.0f);
    Decor(reticle, "Horizontal", RectSpec::Center({520.0f, 4.0f}), line);
    Decor(reticle, "Vertical", RectSpec::Center({4.0f, 520.0f}), line);
    Decor(reticle, "Dot", RectSpec::Center({14.0f, 14.0f}), engine::Rgb(0xC8412E, 0.35f), 7.0f);
}

// A primary button keeps the default ButtonStyle; any other gets the secondary background and
// label colour.
Button& MakeMenuButton(Node& parent, const std::string& name, const std::string& label, const RectSpec& rect,
                       bool primary) {
    ui::ButtonStyle style;
    if (!primary) {
        style.background = ui::Theme::kButtonSecondary;
        style.labelColor = ui::Theme::kText;
    }
    // Every menu control keeps clear of a notch and the screen's rounded corners.
    engine::Button& button = ui::MakeButton(parent, name, label, rect, style);
    ui::KeepInSafeArea(button.node());
    return button;
}

// Returns the window for the caller to fill, not the root that has to be switched. Callers reach
// the root through the window's parent(), as MakeCloseButton and MakeInfoDialog do.
Node& MakeModal(Node& canvas, const std::string& name, const std::string& title, glm::vec2 size,
                const ModalPlacement& placement) {
    Node& root = ui::MakeNode(canvas, name);
    root.AddComponent<Modal>();
    // Takes the touches that miss the window, so nothing behind a modal is pressed by accident.
    ui::MakeImage(root, "Blocker", RectSpec::Fill(), MenuStyle::kDim.WithAlpha(placement.dim));
    // The frame is a slightly larger panel behind the window, standing out by 3 units on each
    // side.
    const glm::vec2 edge = size + glm::vec2(6.0f);
    const glm::vec2 at = placement.offset;
    // The shift keeps the border even for any anchor. A centred window gets (0.5 - 0.5) * 6 = 0;
    // one anchored at 1 gets +3 and one at 0 gets -3, which pushes the frame out past the anchored
    // edge too.
    Image& frame = Decor(root, "Edge",
                         RectSpec::At(placement.anchor, at + (edge - size) * (placement.anchor - 0.5f), edge),
                         MenuStyle::kWindowEdge, MenuStyle::kWindowCorner + 3.0f);
    Node& window =
        ui::MakePanel(root, "Window", RectSpec::At(placement.anchor, at, size), MenuStyle::kWindow);
    // The window and its frame are placed in the safe area alike, so the frame stays round it.
    ui::KeepInSafeArea(window);
    ui::KeepInSafeArea(frame.node());
    // A centred window taller than a short screen takes the screen's height less a margin instead.
    if (placement.anchor == glm::vec2(0.5f) && at == glm::vec2(0.0f)) {
        // The height the window needs with a margin above and below. Window and frame get the same
        // limit, so they change layout together.
        const float below = size.y + 2.0f * kShortModalMargin;
        ui::OnShortScreens(window,
                           RectSpec::Stretch({0.5f, 0.0f}, {0.5f, 1.0f}, {-size.x / 2, kShortModalMargin},
                                             {size.x / 2, -kShortModalMargin}),
                           below);
        // The margin is 3 units smaller than the window's at the top and bottom, which keeps the
        // border the same width when both are stretched.
        ui::OnShortScreens(
            frame.node(),
            RectSpec::Stretch({0.5f, 0.0f}, {0.5f, 1.0f}, {-edge.x / 2, kShortModalMargin - 3.0f},
                              {edge.x / 2, 3.0f - kShortModalMargin}),
            below);
    }
    window.GetComponent<Image>()->cornerRadius = MenuStyle::kWindowCorner;
    Text& heading =
        ui::MakeLabel(window, "Title", title,
                      RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {24.0f, 16.0f}, {-24.0f, 72.0f}), 40.0f,
                      TextAlign::Center, ui::Theme::kAccent);
    heading.bold = true;
    // Starts hidden, blocker included; left on, it would take the touches meant for the screen
    // behind it.
    root.SetActive(false);
    return window;
}

// Hides the window's parent, so the window has to come from MakeModal or be nested the same way.
// Hiding the window alone would leave the blocker in place.
Button& MakeCloseButton(Node& window, const std::string& label) {
    Button& close = MakeMenuButton(window, "Close", label,
                                   RectSpec::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {200, kTouchTarget}));
    HideOnClick(close, *window.parent());
    return close;
}

// An empty title gives a bare screen without a heading node, for callers that draw their own.
Node& MakeScreen(Node& canvas, const std::string& name, const std::string& title) {
    Node& screen = ui::MakeNode(canvas, name);
    if (!title.empty()) {
        Text& heading =
            ui::MakeLabel(screen, "Title", title, RectSpec::At({0.5f, 0.0f}, {0.0f, 104.0f}, {900, 64}),
                          ui::Theme::kTitleFont, TextAlign::Center, ui::Theme::kText);
        heading.bold = true;
        heading.outline = true;
    }
    return screen;
}

// Comes without a listener: what Back does differs from screen to screen, so the caller adds it.
Button& MakeBackButton(Node& screen) {
    Button& back = MakeMenuButton(screen, "Back", "Back",
                                  RectSpec::At({0.0f, 1.0f}, {24.0f, -24.0f}, {220, kTouchTarget}));
    ui::OnShortScreens(back.node(), RectSpec::At({0.0f, 1.0f}, {24.0f, -24.0f}, {220, UiStyle::kMinTouch}));
    return back;
}

// Builds the bar and hands its parts to a TopBarScript, which holds the name, cash, energy meter
// and hint to update. With no namePanel the name button gets no action here.
TopBarScript& MakeTopBar(Node& screen, Node* namePanel) {
    Node& bar = ui::MakePanel(screen, "TopBar",
                              RectSpec::Stretch({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 92.0f}),
                              engine::Rgb(0x0B1015, 0.85f));
    TopBarScript& topBar = bar.AddComponent<TopBarScript>();

    Button& name = MakeMenuButton(bar, "Name", "", RectSpec::At({0.0f, 0.5f}, {16.0f, 0.0f}, {340, 72}));
    // The name comes first among the button's texts: it is what the button reads as.
    Text& nameText = ui::MakeLabel(name.node(), "Text", "", RectSpec::Inset(76.0f, 4.0f, 12.0f, 4.0f), 30.0f,
                                   TextAlign::Left);
    nameText.bold = true;
    // Together with wrap off, a long name shrinks to stay on one line instead of breaking into a
    // second.
    nameText.bestFit = true;
    nameText.wrap = false;
    // A circle, its corner being half of 52. It ends at 10 + 52 = 62, so the name's inset of 76
    // leaves 14 units between them.
    Decor(name.node(), "Badge", RectSpec::At({0.0f, 0.5f}, {10.0f, 0.0f}, {52, 52}), ui::Theme::kAccent,
          26.0f);
    Text& badge =
        ui::MakeLabel(name.node(), "Initial", "\u2605", RectSpec::At({0.0f, 0.5f}, {10.0f, 0.0f}, {52, 52}),
                      30.0f, TextAlign::Center, ui::Theme::kTextDark);
    badge.bold = true;
    topBar.nameText = nameText;
    if (namePanel) {
        ShowOnClick(name, *namePanel);
    }

    // Beside the name, inside the bar, so it never hides a screen's title.
    Node& hint = MakeCallout(bar, "NameHint", "\u25C0 {Tap|Click} your name to choose one",
                             RectSpec::At({0.0f, 0.5f}, {372.0f, 0.0f}, {400, 60}));
    // Hidden to begin with; the bar's script holds it as gesture and so can show it.
    hint.SetActive(false);
    topBar.gesture = hint;

    Node& wallet = ui::MakePanel(bar, "Wallet", RectSpec::At({1.0f, 0.5f}, {-16.0f, 0.0f}, {250, 64}),
                                 engine::Rgb(0x26313B, 0.92f));
    // Half the wallet's height of 64, which rounds its ends completely.
    wallet.GetComponent<Image>()->cornerRadius = 32.0f;
    wallet.GetComponent<Image>()->raycastTarget = false;
    Decor(wallet, "Coin", RectSpec::At({0.0f, 0.5f}, {8.0f, 0.0f}, {48, 48}), engine::Rgb(0xF4C542), 24.0f);
    ui::MakeLabel(wallet, "CoinMark", "$", RectSpec::At({0.0f, 0.5f}, {8.0f, 0.0f}, {48, 48}), 30.0f,
                  TextAlign::Center, ui::Theme::kTextDark)
        .bold = true;
    // Starts at 68 because the coin ends at 8 + 48 = 56, and is aligned right so that a growing
    // amount extends towards the coin.
    Text& cash = ui::MakeLabel(wallet, "Cash", "0", RectSpec::Inset(68.0f, 4.0f, 18.0f, 4.0f), 32.0f,
                               TextAlign::Right);
    cash.bold = true;
    topBar.cashText = cash;

    // The meter stays in the bar for the day energy matters; the bar hides it on every refresh.
    Button& energy =
        MakeMenuButton(bar, "Energy", "", RectSpec::At({1.0f, 0.5f}, {-290.0f, 0.0f}, {200, 44}));
    // Only the meter shows the holder; with it hidden nothing of it should be seen or pressed.
    auto& holder = *energy.node().GetComponent<Image>();
    holder.color = engine::colors::kClear;
    holder.raycastTarget = false;
    engine::Image& meter = ui::MakeFilledImage(energy.node(), "Meter", RectSpec::Fill(6.0f),
                                               engine::FillMethod::Horizontal, engine::Rgb(0x6CCB5F));
    meter.raycastTarget = false;
    meter.fillOrigin = 0;
    topBar.energyBar = meter;
    return topBar;
}

// Takes text with choices in braces, such as {Tap|Click}, and passes it through InputWords before
// it is shown. Callers hand over the raw form. The image takes no touches, so a tip lying over a
// control does not block it.
Node& MakeCallout(Node& parent, const std::string& name, const std::string& text, const RectSpec& rect) {
    Node& callout = ui::KeepInSafeArea(ui::MakeNode(parent, name, rect));
    Image& back = callout.AddComponent<Image>();
    back.color = MenuStyle::kCallout;
    back.cornerRadius = 14.0f;
    back.raycastTarget = false;
    Text& label = ui::MakeLabel(callout, "Text", engine::InputWords(text), RectSpec::Fill(10.0f), 24.0f,
                                TextAlign::Center, ui::Theme::kTextDark);
    label.bold = true;
    label.bestFit = true;
    return callout;
}

// Makes one hidden callout for each entry and lists them in the order given, named Tip1, Tip2 and
// so on. Only the Tutorial component decides when they appear; secondsEach becomes its
// waitForNextTut.
Tutorial& MakeTutorial(Node& parent, const std::string& name, WhichTutorial type,
                       const std::vector<CalloutSpec>& callouts, float secondsEach) {
    Node& holder = ui::MakeNode(parent, name);
    Tutorial& tutorial = holder.AddComponent<Tutorial>();
    tutorial.type = type;
    tutorial.waitForNextTut = secondsEach;
    for (size_t i = 0; i < callouts.size(); ++i) {
        Node& panel = MakeCallout(holder, "Tip" + std::to_string(i + 1), callouts[i].text, callouts[i].rect);
        // The short place is optional: a tip without one keeps its normal rectangle on every
        // screen, as the play view's tips do.
        if (callouts[i].shortRect) {
            ui::OnShortScreens(panel, *callouts[i].shortRect);
        }
        panel.SetActive(false);
        tutorial.tutorials.emplace_back(panel);
    }
    return tutorial;
}

// The component sits on the modal's root, and infoDialogeMenu points to that root as well, so
// switching it takes the blocker along with the window.
InfoDialoge& MakeInfoDialog(Node& canvas) {
    Node& window = MakeModal(canvas, "InfoDialog", "Notice", {720.0f, 340.0f});
    Node& root = *window.parent();
    InfoDialoge& dialog = root.AddComponent<InfoDialoge>();
    // The top inset of 92 clears the heading, which ends at 72, and the bottom one of 120 leaves
    // room for the OK button.
    Text& message = ui::MakeLabel(window, "Message", "", RectSpec::Inset(32.0f, 92.0f, 32.0f, 120.0f), 30.0f);
    dialog.infoText = message;
    dialog.infoDialogeMenu = root;
    Button& ok = MakeMenuButton(window, "OK", "OK",
                                RectSpec::At({0.5f, 1.0f}, {0.0f, -24.0f}, {240, kTouchTarget}), true);
    engine::Ref<InfoDialoge> owner(dialog);
    // Goes through the dialog's own HideDialoges rather than HideOnClick, so closing stays in the
    // component's hands.
    ok.onClick.AddListener(ok, [owner] {
        if (owner) {
            owner->HideDialoges();
        }
    });
    return dialog;
}

}  // namespace content
