/*
 * Builds a rating prompt of two steps in one modal: a yes to the first question leads to the
 * second, and a no at either step records the preference and closes the prompt. The steps fill the
 * same area of the window, so one has to be off while the other is on.
 */
#include "content/menus/RatePanel.h"

#include "content/menus/MenuWidgets.h"
#include "frontend/RateUs.h"
#include "platform/core/Node.h"

namespace content {

using engine::Button;
using engine::Node;
using engine::RectSpec;
namespace ui = engine::ui;

namespace {

Node& Step(Node& window, const std::string& name, const std::string& question) {
    Node& step = ui::MakeNode(window, name, RectSpec::Inset(0.0f, 80.0f, 0.0f, 0.0f));
    ui::MakeLabel(step, "Question", question, RectSpec::Inset(40.0f, 10.0f, 40.0f, 130.0f), 32.0f);
    return step;
}

RectSpec Left() {
    return RectSpec::At({0.0f, 1.0f}, {32.0f, -28.0f}, {300, kTouchTarget});
}
RectSpec Right() {
    return RectSpec::At({1.0f, 1.0f}, {-32.0f, -28.0f}, {300, kTouchTarget});
}

// Wraps `call` so that it runs only while the RateUs component still exists.
template <class Call>
void Bind(Button& button, RateUs& rate, Call call) {
    engine::Ref<RateUs> target(rate);
    button.onClick.AddListener(button, [target, call] {
        if (target) {
            call(*target);
        }
    });
}

// Shared by both refusals. RateUs sits on the modal's root, so switching off its node hides the
// whole prompt, not just one step.
void Decline(RateUs& rate) {
    rate.SetRatePref();
    rate.node().SetActive(false);
}

}  // namespace

RateUs& BuildRatePanel(Node& canvas, const LinksConfig& links) {
    Node& window = MakeModal(canvas, "RatePanel", "Enjoying the game?", {820.0f, 420.0f});
    Node& panel = *window.parent();
    RateUs& rate = panel.AddComponent<RateUs>();
    rate.storeDetailsAddress = links.storeDetailsAddress;

    Node& like = Step(window, "LikeScreen", "Are you having fun on your missions?");
    // The step references are read at the tap, which is why they can be assigned further down,
    // after the buttons are bound.
    Bind(MakeMenuButton(like, "Yes", "Yes, I like it", Right(), true), rate, [](RateUs& r) {
        r.likeScreen->SetActive(false);
        r.rateScreen->SetActive(true);
    });
    Bind(MakeMenuButton(like, "No", "Not really", Left()), rate, Decline);

    Node& rateStep = Step(window, "RateScreen",
                          "Would you rate it \u2605\u2605\u2605\u2605\u2605 in the store? It helps a lot.");
    Bind(MakeMenuButton(rateStep, "Rate", "Rate now", Right(), true), rate,
         [](RateUs& r) { r.RateUsButton(); });
    Bind(MakeMenuButton(rateStep, "NoThanks", "No, thanks", Left()), rate, Decline);

    rate.likeScreen = like;
    rate.rateScreen = rateStep;
    rateStep.SetActive(false);
    return rate;
}

}  // namespace content
