#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
}

// The two-step prompt asking the player to rate the game in the store: "do you
// like it?", then "rate it". Rating or declining stores "RateGame" 3, after
// which missions stop opening the prompt.
class RateUs : public engine::Component {
  public:
    // ---- scene configuration ----
    engine::Ref<engine::Node> likeScreen;
    engine::Ref<engine::Node> rateScreen;
    // The store's app-details address (data/links.json); the package identifier is appended.
    std::string storeDetailsAddress;

    void OnEnable() override;

    void RateUsButton();
    void SetRatePref();
};
