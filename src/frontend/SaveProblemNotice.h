#pragma once

#include <string>

#include "platform/core/Component.h"

// Tells the player, once a run, when the profile cannot be saved right now (a full disk, a
// read-only folder): the game plays on and keeps trying, but a player about to quit should know.
// It lives across scenes and speaks through the information dialog of whichever screen is up,
// never over a mission in play.
class SaveProblemNotice : public engine::Component {
  public:
    // Where each scene keeps its information dialog.
    std::string dialogPath = "Canvas/InfoDialog";

    static std::string Message(const std::string& problem);

    void OnStart() override;
    void Update() override;

  private:
    // Cleared when: never; once a run is enough.
    bool told_ = false;
};
