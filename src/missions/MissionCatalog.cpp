/*
 * Turns the missions JSON into a MissionCatalog, or throws a MissionCatalogError that names the
 * source, the spot in the file and the reason. Load reads the bytes and hands them to Parse, which
 * tests nesting, syntax and the outer shape, then sends each list element through MissionReader
 * for its fields and MissionCheck for its links to the rule script. Shipped keeps one catalog in a
 * function static, and CheckShipped compares it with the per-mission tables of GameData.
 */
#include "missions/MissionCatalog.h"

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "missions/MissionCheck.h"
#include "missions/MissionReader.h"
#include "missions/MissionScripts.h"
#include "platform/core/JsonNesting.h"
#include "profile/GameData.h"

namespace {

using nlohmann::json;

[[noreturn]] void Refuse(std::string_view source, const std::string& where, const std::string& reason) {
    throw MissionCatalogError(std::string(source) + ": " + where + ": " + reason);
}

// Null means the key is absent; a key set to JSON null still gives a pointer. The pointer looks
// into `object` and lasts only as long as that does.
const json* Field(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

MissionEntry ReadMission(const json& mission, size_t index, std::string_view source) {
    // The reader goes first because MissionCheck works on a filled entry. Index 4 is reported as
    // "missions[4] (mission 5)".
    MissionEntry entry = MissionReader::Read(mission, index, source);
    if (const std::string reason = MissionCheck::Problem(entry); !reason.empty()) {
        Refuse(source, "missions[" + std::to_string(index) + "] (mission " + std::to_string(index + 1) + ")",
               reason);
    }
    return entry;
}

}  // namespace

const std::vector<std::string>& MissionCatalog::RuleScripts() {
    return MissionScripts::Names();
}

MissionCatalog MissionCatalog::Parse(std::string_view text, std::string_view source) {
    // Depth is measured on the raw text, so a file nested too deeply is refused before json::parse
    // builds anything from it.
    if (engine::JsonNesting::DeeperThan(text)) {
        Refuse(
            source, "file",
            "nests lists and objects deeper than " + std::to_string(engine::JsonNesting::kLimit) + " levels");
    }
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {  // parse errors and numbers out of range
        Refuse(source, "file", std::string("not valid JSON: ") + error.what());
    }
    if (!document.is_object()) {
        Refuse(source, "file", "expected an object with a \"missions\" list");
    }
    const json* missions = Field(document, "missions");
    if (!missions || !missions->is_array() || missions->empty()) {
        Refuse(source, "missions", "expected a list of at least one mission");
    }
    MissionCatalog catalog;
    // One refused mission throws out of the loop, so a catalog is returned whole or not at all.
    for (size_t i = 0; i < missions->size(); ++i) {
        catalog.missions.push_back(ReadMission((*missions)[i], i, source));
    }
    return catalog;
}

MissionCatalog MissionCatalog::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Refuse(path.string(), "file", "cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

std::filesystem::path MissionCatalog::ShippedPath() {
    return GameData::DataDirectory() / "missions.json";
}

std::shared_ptr<const MissionCatalog> MissionCatalog::Shipped() {
    // Set once. If Load throws, the static stays unset and the next call tries the file again.
    static const std::shared_ptr<const MissionCatalog> shipped =
        std::make_shared<const MissionCatalog>(Load(ShippedPath()));
    return shipped;
}

void MissionCatalog::CheckTables(const MissionCatalog& catalog, const GameData& data,
                                 std::string_view source) {
    const size_t missions = catalog.missions.size();
    const std::pair<const char*, size_t> tables[] = {{"levelObjectives", data.levelObjectives.size()},
                                                     {"levelHints", data.levelHints.size()},
                                                     {"levelCash", data.levelCash.size()},
                                                     {"levelExperience", data.levelExperience.size()},
                                                     {"energyCostOfLevel", data.energyCostOfLevel.size()}};
    for (const auto& [table, size] : tables) {
        // A longer table is accepted. With 20 missions and 18 entries, size + 1 names mission 19,
        // the first one without an entry.
        if (size < missions) {
            Refuse(source, std::string(table) + " (mission " + std::to_string(size + 1) + ")",
                   "the table has " + std::to_string(size) + " entries for " + std::to_string(missions) +
                       " missions");
        }
    }
}

void MissionCatalog::CheckShipped() {
    const std::shared_ptr<const MissionCatalog> catalog = Shipped();
    CheckTables(*catalog, *GameData::Shipped(), (GameData::DataDirectory() / "gamedata.json").string());
}
