/*
 * Puts one randomly picked tip, or a blank, into its object's text component whenever it is
 * enabled.
 */
#include "menus/Tips.h"

#include "platform/core/Random.h"
#include "platform/ui/Text.h"

void Tips::OnEnable() {
    ShowTip();
}

void Tips::ShowTip() {
    text = GetComponent<engine::Text>();
    if (!text) {
        return;
    }
    if (tips.empty()) {
        text->SetText(" ");
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(tips.size()));
    text->SetText(tips[static_cast<size_t>(pick)]);
}
