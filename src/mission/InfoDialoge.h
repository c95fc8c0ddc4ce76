#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// The information dialog of every screen: one message line, and objects to
// close together with the dialog.
class InfoDialoge : public engine::Component {
  public:
    // A caller's own list of objects: the dialog empties that very list when it closes.
    using NodeList = std::shared_ptr<std::vector<engine::Ref<engine::Node>>>;

    // ---- scene configuration ----
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Node> infoDialogeMenu;
    // Cleared when the dialog closes.
    engine::Ref<engine::Node> extraDialogeToHide;
    // Emptied when the dialog closes.
    NodeList extraDialogesToHide = std::make_shared<std::vector<engine::Ref<engine::Node>>>();

    void ShowInformation(const std::string& msg);
    void ShowInformation(const std::string& msg, engine::Ref<engine::Node> extraObj);
    void ShowInformation(const std::string& msg, NodeList extraObjs);
    // Bound to the dialog's button.
    void HideDialoges();
};
