/*
 * Shows a privacy notice and composes its wording, as two separate steps. NoticeText only returns
 * a string; it has to be put in AgrementText before the panel is enabled, because OnEnable copies
 * that field to the widget at that moment and later changes wait for the next enabling.
 */
#include "frontend/PrivacyPolicy.h"

#include "platform/ui/Text.h"

void PrivacyPolicy::OnEnable() {
    if (m_Text_privacyPolicy) {
        m_Text_privacyPolicy->SetText(AgrementText);
    }
}

namespace {

// These sentences state what other code stores and where, so they must be edited whenever that
// changes. Every value other than BrowserStorage gets the data-folder wording, including one added
// to Keeping later.
std::string WhatIsKept(PrivacyPolicy::Keeping keeping) {
    if (keeping == PrivacyPolicy::Keeping::BrowserStorage) {
        return "What this game keeps on your device: your profile (player name, cash, missions "
               "opened, rifles owned, settings and your advert choice), and your achievements and "
               "scores under a local account, in this site's storage in your browser; and a log of "
               "game events (mission started, completed or failed, with the mission number and the "
               "time) in the page's memory, gone when the page is closed.";
    }
    return "What this game keeps on your device: your profile (player name, cash, missions "
           "opened, rifles owned, settings and your advert choice) in a local SQLite file in "
           "the game's data folder; your achievements and scores in a second SQLite file beside "
           "it, under a local account named after the device's user name; and a log of game "
           "events (mission started, completed or failed, with the mission number and the time) "
           "in a local file beside them.";
}

// Branches on the same value as WhatIsKept, so the removal advice matches the storage place named
// at the top of the notice.
std::string HowToRemoveIt(PrivacyPolicy::Keeping keeping) {
    if (keeping == PrivacyPolicy::Keeping::BrowserStorage) {
        return "Clearing this site's data in your browser's settings removes everything it kept.";
    }
    return "Uninstalling the game, or deleting its data folder, removes everything it kept.";
}

}  // namespace

std::string PrivacyPolicy::NoticeText(const std::string& contact, Keeping keeping) {
    std::string notice =
        WhatIsKept(keeping) +
        "\n\n"
        "What it sends, and to whom: nothing. This build has no online services. Its adverts "
        "and its achievements and leaderboards are local, offline stand-ins that run on the "
        "device; no advertising network, analytics company or game service receives anything, "
        "and no advertising identifier is read.\n\n"
        "Your choices: the advert setting (personalised or not) is kept with your profile and "
        "can be changed under Settings at any time. " +
        HowToRemoveIt(keeping);
    // An empty contact, such as the one in the empty LinksConfig that Shipped returns on failure,
    // drops the whole paragraph and leaves no dangling "Questions:".
    if (!contact.empty()) {
        notice += "\n\nQuestions: " + contact;
    }
    return notice;
}
