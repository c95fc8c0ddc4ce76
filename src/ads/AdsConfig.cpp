/*
 * Turns the advert settings JSON into a checked AdsConfig and copies the result onto an
 * AdsManager. Load reads the file's text and hands it to Parse, which checks nesting, syntax and
 * then each entry it uses through one Reader that holds the source name. The first bad entry ends
 * the parse with an AdsConfigError, so a caller gets a complete configuration or none. Live and
 * test identifiers are both required whatever the mode, while the local network settings are
 * optional and start from defaults. ApplyTo is a separate step, to be called once a configuration
 * has been parsed.
 */
#include "ads/AdsConfig.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "platform/core/JsonNesting.h"
#include "profile/GameData.h"

namespace {

using nlohmann::json;

// Typed, checked access to JSON entries. The entry argument is the dotted path of the parent,
// ending in a dot, or empty at the root, so entry + key gives the full name for an error.
class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Never returns, so callers can use the value straight after their check. A message reads like
    // "ads.json: localNetworks.main.fillRate: not a number".
    [[noreturn]] void Fail(const std::string& entry, const std::string& reason) const {
        throw AdsConfigError(source_ + ": " + entry + ": " + reason);
    }

    // The result is a reference into parent, not a copy, so it is valid only while the root
    // document lives.
    const json& Object(const json& parent, const std::string& key, const std::string& entry) const {
        if (!parent.contains(key) || !parent.at(key).is_object()) {
            Fail(entry + key, "missing or not an object");
        }
        return parent.at(key);
    }

    std::string Text(const json& parent, const std::string& key, const std::string& entry) const {
        if (!parent.contains(key) || !parent.at(key).is_string()) {
            Fail(entry + key, "missing or not a text");
        }
        return parent.at(key).get<std::string>();
    }

    // A network identifier: the fixed length its network issues.
    std::string Identifier(const json& parent, const std::string& key, const std::string& entry,
                           size_t length) const {
        std::string value = Text(parent, key, entry);
        if (value.size() != length) {
            Fail(entry + key,
                 "must be " + std::to_string(length) + " characters, is " + std::to_string(value.size()));
        }
        return value;
    }

    // An absent key gives the fallback unchecked, but a present one must be a number within min
    // and max, both inclusive. A null counts as present and is refused.
    double Number(const json& parent, const std::string& key, const std::string& entry, double fallback,
                  double min, double max) const {
        if (!parent.contains(key)) {
            return fallback;
        }
        if (!parent.at(key).is_number()) {
            Fail(entry + key, "not a number");
        }
        const double value = parent.at(key).get<double>();
        if (value < min || value > max) {
            Fail(entry + key, "out of range " + std::to_string(min) + ".." + std::to_string(max));
        }
        return value;
    }

    // Only absence selects the fallback; a present entry of another type still fails in Text.
    std::string OptionalText(const json& parent, const std::string& key, const std::string& entry,
                             const std::string& fallback) const {
        return parent.contains(key) ? Text(parent, key, entry) : fallback;
    }

  private:
    std::string source_;
};

constexpr size_t kMainIdLength = 38;
constexpr double kDefaultCapSeconds = 90.0;
constexpr double kDefaultCapQuietStart = 120.0;
constexpr size_t kTestDeviceLength = 32;

// Overwrites only what the file names: each current value in out serves as its own fallback, so
// out must hold its defaults before the call. A missing network leaves it untouched.
void ReadLocalNetwork(const Reader& reader, const json& parent, const std::string& key,
                      engine::LocalAdNetworkConfig& out) {
    if (!parent.contains(key)) {
        return;
    }
    const std::string entry = "localNetworks." + key + ".";
    const json& network = reader.Object(parent, key, "localNetworks.");
    out.loadDelay = reader.Number(network, "loadDelay", entry, out.loadDelay, 0.0, 600.0);
    out.fillRate = reader.Number(network, "fillRate", entry, out.fillRate, 0.0, 1.0);
    out.showFailRate = reader.Number(network, "showFailRate", entry, out.showFailRate, 0.0, 1.0);
    out.failureMessage = reader.OptionalText(network, "failureMessage", entry, out.failureMessage);
    out.closeAfter = reader.Number(network, "closeAfter", entry, out.closeAfter, 0.0, 120.0);
    out.rewardAt = reader.Number(network, "rewardAt", entry, out.rewardAt, 0.0, 120.0);
    out.rewardType = reader.OptionalText(network, "rewardType", entry, out.rewardType);
    out.rewardAmount = reader.Number(network, "rewardAmount", entry, out.rewardAmount, 0.0, 1e9);
    out.headline = reader.OptionalText(network, "headline", entry, out.headline);
    out.body = reader.OptionalText(network, "body", entry, out.body);
    // The two cap values are independent: a file giving only "seconds" keeps the quietStart
    // already in out.
    if (network.contains("frequencyCap")) {
        const std::string capEntry = entry + "frequencyCap.";
        const json& cap = reader.Object(network, "frequencyCap", entry);
        out.capSeconds = reader.Number(cap, "seconds", capEntry, out.capSeconds, 0.0, 86400.0);
        out.capQuietStart = reader.Number(cap, "quietStart", capEntry, out.capQuietStart, 0.0, 86400.0);
    }
}

// What players accept without a word in the file: no full-screen advert in a session's first two
// minutes, then at most one every minute and a half from each network.
void CapByDefault(engine::LocalAdConfig& local) {
    // The list holds pointers so that the loop changes the networks themselves and not copies.
    for (engine::LocalAdNetworkConfig* network : {&local.main, &local.alt, &local.video}) {
        network->capSeconds = kDefaultCapSeconds;
        network->capQuietStart = kDefaultCapQuietStart;
    }
}

}  // namespace

AdsConfig AdsConfig::Parse(std::string_view text, std::string_view source) {
    const Reader reader{std::string(source)};
    // Comes before the parse, so text nested too deeply is refused without building a document
    // from it.
    if (engine::JsonNesting::DeeperThan(text)) {
        reader.Fail("(file)", "nests lists and objects deeper than " +
                                  std::to_string(engine::JsonNesting::kLimit) + " levels");
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& error) {  // parse errors and numbers out of range
        reader.Fail("(file)", std::string("not valid JSON: ") + error.what());
    }
    // Valid JSON may also be a list or a bare value. Without this check, "[]" would be reported as
    // a missing adMode instead of a wrong file shape.
    if (!root.is_object()) {
        reader.Fail("(file)", "not an object");
    }

    AdsConfig config;
    // The mode is required and matched exactly, including case: "testmode" is refused rather than
    // falling back to the TestMode default.
    const std::string mode = reader.Text(root, "adMode", "");
    if (mode == "TestMode") {
        config.adMode = AdMode::TestMode;
    } else if (mode == "LiveMode") {
        config.adMode = AdMode::LiveMode;
    } else {
        reader.Fail("adMode", "must be \"TestMode\" or \"LiveMode\", is \"" + mode + "\"");
    }

    const json& main = reader.Object(root, "mainAdNetwork", "");
    config.appId = reader.Identifier(main, "appId", "mainAdNetwork.", kMainIdLength);
    config.bannerUnitId = reader.Identifier(main, "bannerUnitId", "mainAdNetwork.", kMainIdLength);
    config.interstitialUnitId =
        reader.Identifier(main, "interstitialUnitId", "mainAdNetwork.", kMainIdLength);
    config.rewardVideoUnitId = reader.Identifier(main, "rewardVideoUnitId", "mainAdNetwork.", kMainIdLength);
    const json& test = reader.Object(main, "test", "mainAdNetwork.");
    config.testAppId = reader.Identifier(test, "appId", "mainAdNetwork.test.", kMainIdLength);
    config.testBannerUnitId = reader.Identifier(test, "bannerUnitId", "mainAdNetwork.test.", kMainIdLength);
    config.testInterstitialUnitId =
        reader.Identifier(test, "interstitialUnitId", "mainAdNetwork.test.", kMainIdLength);
    config.testRewardVideoUnitId =
        reader.Identifier(test, "rewardVideoUnitId", "mainAdNetwork.test.", kMainIdLength);
    config.testDeviceId = reader.Identifier(main, "testDeviceId", "mainAdNetwork.", kTestDeviceLength);
    // The length is already checked here, so this only tests the characters. The cast matters
    // because isxdigit is undefined for negative char values, which non-ASCII bytes can give.
    for (char c : config.testDeviceId) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            reader.Fail("mainAdNetwork.testDeviceId", "must be hexadecimal digits");
        }
    }

    // These identifiers need only be texts; unlike the main network's, no length is checked.
    const json& alt = reader.Object(root, "altAdNetwork", "");
    config.altInterstitialPlacementId = reader.Text(alt, "interstitialPlacementId", "altAdNetwork.");
    config.altRewardVideoPlacementId = reader.Text(alt, "rewardVideoPlacementId", "altAdNetwork.");

    // Must be read before the placement list is built below, which takes the rewarded name from
    // this field.
    if (root.contains("videoAdNetwork")) {
        const json& video = reader.Object(root, "videoAdNetwork", "");
        config.rewardedVideoPlacement =
            reader.OptionalText(video, "rewardedPlacement", "videoAdNetwork.", config.rewardedVideoPlacement);
    }

    // Must run before the local networks are read: the caps set here are the fallbacks there, and
    // running it later would overwrite the file's own caps.
    CapByDefault(config.localNetworks);
    if (root.contains("localNetworks")) {
        const json& local = reader.Object(root, "localNetworks", "");
        // The range keeps the conversion to 32 bits defined, and a double holds each whole number
        // in it exactly. A fraction is dropped, so 7.9 becomes 7.
        config.localNetworks.seed = static_cast<uint32_t>(
            reader.Number(local, "seed", "localNetworks.", config.localNetworks.seed, 0.0, 4294967295.0));
        ReadLocalNetwork(reader, local, "main", config.localNetworks.main);
        ReadLocalNetwork(reader, local, "alt", config.localNetworks.alt);
        ReadLocalNetwork(reader, local, "video", config.localNetworks.video);
    }
    // Both VideoAdNetwork placements the game uses: the default plain one and the rewarded one.
    config.localNetworks.videoPlacements = {{"", false}, {config.rewardedVideoPlacement, true}};
    return config;
}

// Throws the same error type for an unreadable file as for bad content, so callers need one
// handler. An empty file gets as far as Parse and is refused there.
AdsConfig AdsConfig::Load(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw AdsConfigError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

std::filesystem::path AdsConfig::ShippedPath() {
    return GameData::DataDirectory() / "ads.json";
}

// Copies the mode, identifiers and placement names only. localNetworks is not passed on, so
// whoever sets up the local networks must take it from this configuration.
void AdsConfig::ApplyTo(AdsManager& manager) const {
    manager.adMode = adMode;
    manager.appId = appId;
    manager.bannerUnitId = bannerUnitId;
    manager.interstitialUnitId = interstitialUnitId;
    manager.rewardVideoUnitId = rewardVideoUnitId;
    manager.altInterstitialPlacementId = altInterstitialPlacementId;
    manager.altRewardVideoPlacementId = altRewardVideoPlacementId;
    manager.testAppId = testAppId;
    manager.testBannerUnitId = testBannerUnitId;
    manager.testInterstitialUnitId = testInterstitialUnitId;
    manager.testRewardVideoUnitId = testRewardVideoUnitId;
    manager.testDeviceId = testDeviceId;
    manager.rewardedVideoPlacement = rewardedVideoPlacement;
}
