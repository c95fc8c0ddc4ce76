/*
 * Shows a message and keeps track of extra nodes, which closing the dialog switches off and then
 * forgets.
 */
#include "mission/InfoDialoge.h"

#include "platform/core/Node.h"
#include "platform/ui/Text.h"

void InfoDialoge::ShowInformation(const std::string& msg) {
    if (infoText) {
        infoText->SetText(msg);
    }
    if (infoDialogeMenu) {
        infoDialogeMenu->SetActive(true);
    }
}

void InfoDialoge::ShowInformation(const std::string& msg, engine::Ref<engine::Node> extraObj) {
    ShowInformation(msg);
    // The single node and the list are separate slots, so filling one leaves the other's earlier
    // content to be hidden as well.
    extraDialogeToHide = extraObj;
}

void InfoDialoge::ShowInformation(const std::string& msg, NodeList extraObjs) {
    ShowInformation(msg);
    // A null list becomes a fresh empty one, because HideDialoges dereferences the pointer
    // unchecked.
    extraDialogesToHide = extraObjs ? std::move(extraObjs) : std::make_shared<NodeList::element_type>();
}

void InfoDialoge::HideDialoges() {
    if (infoDialogeMenu) {
        infoDialogeMenu->SetActive(false);
    }
    if (extraDialogeToHide) {
        extraDialogeToHide->SetActive(false);
    }
    for (const engine::Ref<engine::Node>& extra : *extraDialogesToHide) {
        if (extra) {
            extra->SetActive(false);
        }
    }
    extraDialogeToHide.reset();
    extraDialogesToHide->clear();
}
