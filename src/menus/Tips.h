#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

// A tip label: each time it is shown it takes one tip from its list at random,
// so a loading screen teaches something while it waits. With no tips it reads
// a single space.
class Tips : public engine::Component {
  public:
    // Its own object's text, found when shown (cleared when: never; found again each showing).
    engine::Ref<engine::Text> text;
    // ---- scene configuration ----
    std::vector<std::string> tips;

    void OnEnable() override;
    void ShowTip();
};
