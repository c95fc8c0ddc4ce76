/*
 * Turns a JSON links file into a LinksConfig, all or nothing. Load reads the file and hands its
 * text to Parse, which throws LinksConfigError at the first entry that fails its check, so a
 * caller never gets a half-filled result. Shipped is the one entry point that catches that error,
 * logs it and returns empty links instead.
 */
#include "frontend/LinksConfig.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "platform/core/Log.h"
#include "profile/GameData.h"

namespace {

using nlohmann::json;

std::string Text(const json& root, const std::string& key, const std::string& source) {
    // The order matters: at() and get() throw the library's own exceptions on an absent key or a
    // wrong type, so both tests come before the value is read.
    if (!root.contains(key) || !root.at(key).is_string() || root.at(key).get<std::string>().empty()) {
        throw LinksConfigError(source + ": " + key + ": missing, empty or not a text");
    }
    return root.at(key).get<std::string>();
}

// Only web addresses leave the game: a configured file: or intent: address
// would hand the device something other than a page to show.
std::string WebAddress(const json& root, const std::string& key, const std::string& source) {
    std::string address = Text(root, key, source);
    if (address.rfind("https://", 0) != 0 || address.size() <= 8) {
        throw LinksConfigError(source + ": " + key + ": must be an https:// address");
    }
    return address;
}

}  // namespace

LinksConfig LinksConfig::Parse(const std::string& text, const std::string& source) {
    // Comes before the parse, so the parser only meets text of limited depth.
    if (engine::JsonNesting::DeeperThan(text)) {
        throw LinksConfigError(source + ": " + "nests lists and objects deeper than " +
                               std::to_string(engine::JsonNesting::kLimit) + " levels");
    }
    // The false turns off the parser's exceptions: malformed text comes back as a discarded value
    // and is reported as a LinksConfigError, the only type Shipped catches.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw LinksConfigError(source + ": not a JSON object");
    }
    LinksConfig links;
    links.storeDetailsAddress = WebAddress(root, "storeDetailsAddress", source);
    links.developerPage = WebAddress(root, "developerPage", source);
    links.socialPage = WebAddress(root, "socialPage", source);
    links.privacyContact = Text(root, "privacyContact", source);
    if (links.privacyContact.find('@') == std::string::npos) {
        throw LinksConfigError(source + ": privacyContact: must be an e-mail address");
    }
    return links;
}

LinksConfig LinksConfig::Load(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw LinksConfigError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

std::filesystem::path LinksConfig::ShippedPath() {
    return GameData::DataDirectory() / "links.json";
}

LinksConfig LinksConfig::Shipped() {
    try {
        return Load(ShippedPath());
    } catch (const LinksConfigError& error) {
        engine::Log::Error(error.what());
        return {};
    }
}
