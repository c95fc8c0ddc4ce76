#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

// Fills the privacy-notice panel with the notice each time it is shown.
class PrivacyPolicy : public engine::Component {
  public:
    // ---- scene configuration ----
    engine::Ref<engine::Text> m_Text_privacyPolicy;
    std::string AgrementText;

    void OnEnable() override;

    // Where a build keeps what it keeps: files in a data folder, or the browser's site storage.
    enum class Keeping { DataFolder, BrowserStorage };

    // This build's notice: what stays on the device, what leaves it, and who to ask.
    static std::string NoticeText(const std::string& contact, Keeping keeping);
};
