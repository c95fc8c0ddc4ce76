/*
 * Reads the rifles' display figures from JSON into a table looked up by index. Shipped loads the
 * game's own file once through Load and Parse; a malformed file throws an error naming the source,
 * and no partly filled table is returned.
 */
#include "menus/RifleStats.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"
#include "profile/GameData.h"

namespace {

float ReadStat(const nlohmann::json& rifle, const char* stat, size_t index, std::string_view source) {
    const auto found = rifle.find(stat);
    const std::string where = std::string(source) + ": rifle " + std::to_string(index) + ": ";
    // The end test must come first, since a missing stat has no value to inspect. Whole numbers
    // pass as well as fractions.
    if (found == rifle.end() || !found->is_number()) {
        throw std::runtime_error(where + "\"" + stat + "\" must be a number");
    }
    const float value = found->get<float>();
    // Both ends are allowed: 0 and 1 pass, 1.5 throws.
    if (value < 0.0f || value > 1.0f) {
        throw std::runtime_error(where + "\"" + stat + "\" must lie between 0 and 1");
    }
    return value;
}

}  // namespace

std::optional<RifleStatRow> RifleStats::For(int index) const {
    // With three rows, -1 and 3 both give an empty result instead of reading outside the table.
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        return std::nullopt;
    }
    return rows[index];
}

RifleStats RifleStats::Parse(std::string_view text, std::string_view source) {
    // Checked on the raw text, so a too deeply nested file is refused before a document is built
    // from it.
    if (engine::JsonNesting::DeeperThan(text)) {
        throw std::runtime_error(std::string(source) + ": " + "nests lists and objects deeper than " +
                                 std::to_string(engine::JsonNesting::kLimit) + " levels");
    }
    // The final false turns parse exceptions off: bad syntax gives a discarded value, which the
    // next test reports along with a wrong top-level type.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        throw std::runtime_error(std::string(source) + ": not a JSON object");
    }
    const auto rifles = document.find("rifles");
    if (rifles == document.end() || !rifles->is_array()) {
        throw std::runtime_error(std::string(source) + ": \"rifles\" must be a list");
    }
    RifleStats stats;
    for (size_t i = 0; i < rifles->size(); ++i) {
        const nlohmann::json& rifle = (*rifles)[i];
        if (!rifle.is_object()) {
            throw std::runtime_error(std::string(source) + ": rifle " + std::to_string(i) +
                                     " must be an object");
        }
        // Rows keep the list's order, so a rifle's position in the file is its index in For. The
        // stats are passed by position and read left to right, so the first bad one is reported.
        stats.rows.push_back(
            RifleStatRow{ReadStat(rifle, "damage", i, source), ReadStat(rifle, "accuracy", i, source),
                         ReadStat(rifle, "fireRate", i, source), ReadStat(rifle, "range", i, source),
                         ReadStat(rifle, "ammo", i, source)});
    }
    return stats;
}

RifleStats RifleStats::Load(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error(path.string() + ": cannot be read");
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

std::shared_ptr<const RifleStats> RifleStats::Shipped() {
    // Initialised on the first call and shared afterwards. If loading throws, the static stays
    // uninitialised and the next call tries again.
    static const std::shared_ptr<const RifleStats> shipped =
        std::make_shared<const RifleStats>(Load(GameData::DataDirectory() / "riflestats.json"));
    return shipped;
}
