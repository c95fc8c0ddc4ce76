#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::WebPageStorage {

// The page's own storage (the page reads it before main runs). Every answer below comes from
// what the page read then; writes go to the browser and are answered later.

// "" when the storage opened, else the browser's reason ("SecurityError: ...").
std::string Refusal();
// The profile as stored: stored key to stored value.
nlohmann::json ProfileEntries();
// A profile kept by earlier builds and not yet moved to this storage, in the same form.
nlohmann::json LegacyProfileEntries();
// The game-services store's last kept image, empty when there is none.
std::vector<unsigned char> GameServicesImage();

// Hears "" once the browser holds the write durably, or its reason for refusing it.
using Settled = std::function<void(const std::string& reason)>;

// One profile write, all of it or none: `batch` is {"clear": bool, "entries": [[key, value or
// null]], "legacyMoved": bool}.
void WriteProfile(const nlohmann::json& batch, Settled settled);
void KeepGameServicesImage(const std::vector<unsigned char>& image, Settled settled);

// Calls `due` once after `milliseconds` of real time.
void After(int milliseconds, std::function<void()> due);

}  // namespace engine::WebPageStorage
