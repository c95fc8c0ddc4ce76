/*
 * Builds the hidden privacy notice: a modal whose root carries the PrivacyPolicy component, which
 * is handed an empty label and the wording for it. The wording depends on whether the game runs in
 * a browser or keeps its data in a folder. The root is left in the shared screens record.
 */
#include "content/menus/PrivacyPanel.h"

#include "content/menus/MenuWidgets.h"
#include "frontend/FontFix.h"
#include "frontend/PrivacyPolicy.h"
#include "platform/app/Platform.h"
#include "platform/core/Node.h"

namespace content {

using engine::Node;
using engine::RectSpec;
namespace ui = engine::ui;

void BuildPrivacyPanel(MenuScreens& screens) {
    Node& window = MakeModal(*screens.canvas, "PrivacyPanel", "Privacy", {1120.0f, 640.0f});
    Node& panel = *window.parent();
    PrivacyPolicy& policy = panel.AddComponent<PrivacyPolicy>();
    engine::Text& body = ui::MakeLabel(window, "Notice", "", RectSpec::Inset(40.0f, 88.0f, 40.0f, 124.0f),
                                       22.0f, engine::TextAlign::TopLeft);
    body.bestFit = true;
    // The notice must read in the plain face, however the panel's labels are styled.
    body.node().AddComponent<FontFix>().theFont = FontFace::Regular;
    policy.m_Text_privacyPolicy = body;
    // The contact comes from the shared links, so those must be loaded before this panel is built.
    policy.AgrementText =
        PrivacyPolicy::NoticeText(screens.links.privacyContact, engine::platform::RunsInBrowser()
                                                                    ? PrivacyPolicy::Keeping::BrowserStorage
                                                                    : PrivacyPolicy::Keeping::DataFolder);
    MakeCloseButton(window);
    screens.privacyPanel = panel;
}

}  // namespace content
