#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "missions/MissionEntry.h"

// Turns one mission of data/missions.json into its typed entry. Every field a builder reads is
// checked here, type and range, so a mission that loads at start-up cannot stop the game when it
// is played; what is refused throws MissionCatalogError naming the file, the mission and the field.
class MissionReader {
  public:
    static MissionEntry Read(const nlohmann::json& mission, size_t index, std::string_view source);
};
