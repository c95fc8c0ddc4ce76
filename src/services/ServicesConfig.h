#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/gameservices/LocalGameServices.h"

class PlayServices;

class ServicesConfigError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The game-services configuration of data/services.json: the seven identifiers
// the platform issued for this game, their names, and the local backend's account.
struct ServicesConfig {
    static constexpr size_t kIdentifierLength = 18;

    std::string loginId, collectorId, theHunterId, theExecutionerId, bloodThrustId;
    std::string headShotsId, maxScoreId;
    // The local backend; its store path is relative to the profile folder until placed.
    engine::LocalGameServicesConfig localBackend;
    std::string storeFile = "gameservices.db";

    // Reads and checks a file; throws ServicesConfigError naming the file, the entry and the reason.
    static ServicesConfig Load(const std::filesystem::path& path);
    static ServicesConfig Parse(std::string_view text, std::string_view source);
    static std::filesystem::path ShippedPath();

    // The store beside the profile when the profile is on disk, in memory when it is not.
    static std::filesystem::path StorePathBesideProfile(const std::string& storeFile);

    void ApplyTo(PlayServices& services) const;
};
