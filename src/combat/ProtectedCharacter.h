#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class HitZone;
}

// A character the mission must not lose (a hostage, a marked civilian, an officer), beside his
// damage component. Hitting him is the player's mistake: the play screen answers with this warning
// in the failure colour, never with the celebration a kill gets, and the bullet camera stays away.
class ProtectedCharacter : public engine::Component {
  public:
    std::string warning = "Hostage hit!";

    // The protected character a hit zone belongs to; null for anyone else and for scenery.
    static const ProtectedCharacter* Of(const engine::HitZone& zone);
};
