/*
 * Turns JSON text into a list of validated missions and refuses the whole text at the first
 * problem, with an error that names the place. Load reads a file into Parse, which hands each list
 * element to ReadMission; that one uses the small Read helpers to fill a MissionEntry and finally
 * asks MissionCheck about the finished entry. The fixed name lists say which scenery and rule
 * names are accepted. Shipped keeps one shared catalog, and CheckShipped compares its length with
 * the game data tables.
 */
#include "missions/MissionCatalog.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "missions/MissionCheck.h"
#include "profile/GameData.h"

namespace {

using nlohmann::json;

// Throws and never returns, so callers can use a value right after its check. A message reads like
// "missions.json: missions[0] (mission 1).player: missing".
[[noreturn]] void Refuse(std::string_view source, const std::string& where, const std::string& reason) {
    throw MissionCatalogError(std::string(source) + ": " + where + ": " + reason);
}

// Null means the key is absent. A key holding JSON null still gives a pointer, so it fails the
// caller's type check instead of counting as left out. The pointer leads into object and lasts no
// longer than it does.
const json* Field(const json& object, const char* key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

float Number(const json& value, std::string_view source, const std::string& where) {
    // The type is tested first because get on text throws the JSON library's own exception, which
    // would not name the place in the file.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        Refuse(source, where, "expected a number");
    }
    return value.get<float>();
}

glm::vec3 Vector3(const json& value, std::string_view source, const std::string& where) {
    if (!value.is_array() || value.size() != 3) {
        Refuse(source, where, "expected [x, y, z]");
    }
    // The index is added to the place, so a bad middle value is reported as position[1].
    return {Number(value[0], source, where + "[0]"), Number(value[1], source, where + "[1]"),
            Number(value[2], source, where + "[2]")};
}

// Absent fields keep what entry already holds, and times are checked even when use is false.
void ReadTimeLimit(const json& limit, MissionEntry& entry, std::string_view source,
                   const std::string& where) {
    if (!limit.is_object()) {
        Refuse(source, where, "expected an object {\"use\", \"minutes\", \"seconds\"}");
    }
    if (const json* use = Field(limit, "use")) {
        if (!use->is_boolean()) {
            Refuse(source, where + ".use", "expected true or false");
        }
        entry.useTime = use->get<bool>();
    }
    if (const json* minutes = Field(limit, "minutes")) {
        entry.minutes = Number(*minutes, source, where + ".minutes");
        // The floor comparison rejects fractions: 1.5 differs from 1 and is refused, 2.0 passes.
        if (entry.minutes < 0.0f || entry.minutes != std::floor(entry.minutes)) {
            Refuse(source, where + ".minutes", "expected a whole number of minutes, 0 or more");
        }
    }
    if (const json* seconds = Field(limit, "seconds")) {
        entry.seconds = Number(*seconds, source, where + ".seconds");
        // Sixty or more belongs in minutes: 90 seconds must be written as minutes 1 and seconds
        // 30.
        if (entry.seconds < 0.0f || entry.seconds >= 60.0f) {
            Refuse(source, where + ".seconds", "expected seconds from 0 to below 60");
        }
    }
    // Tested after all three fields are read, since either part alone is enough: 0 minutes with 30
    // seconds passes.
    if (entry.useTime && entry.minutes == 0.0f && entry.seconds == 0.0f) {
        Refuse(source, where, "a mission with a time limit needs some time");
    }
}

// Only position is required; yaw and pitch keep the entry's values when left out.
void ReadPost(const json& post, MissionEntry& entry, std::string_view source, const std::string& where) {
    if (!post.is_object()) {
        Refuse(source, where, "expected an object {\"position\", \"yaw\", \"pitch\"}");
    }
    const json* position = Field(post, "position");
    if (!position) {
        Refuse(source, where + ".position", "missing");
    }
    entry.player.position = Vector3(*position, source, where + ".position");
    if (const json* yaw = Field(post, "yaw")) {
        entry.player.yaw = Number(*yaw, source, where + ".yaw");
    }
    if (const json* pitch = Field(post, "pitch")) {
        entry.player.pitch = Number(*pitch, source, where + ".pitch");
    }
}

// Checks only that the value is a list; its elements are copied unread, and MissionCheck gets the
// finished entry later.
void ReadList(const json& mission, const char* key, json& into, std::string_view source,
              const std::string& where) {
    if (const json* list = Field(mission, key)) {
        if (!list->is_array()) {
            Refuse(source, where + "." + key, "expected a list");
        }
        into = *list;
    }
}

// Each field is optional; a name the place builders do not know is refused rather than drawn as
// a bare plain.
void ReadScenery(const json& scenery, MissionEntry& entry, std::string_view source,
                 const std::string& where) {
    if (!scenery.is_object()) {
        Refuse(source, where, "expected an object {\"kit\", \"foreground\", \"skyline\"}");
    }
    const std::pair<const char*, const std::vector<std::string>*> fields[] = {
        {"kit", &MissionCatalog::SceneryKits()},
        {"foreground", &MissionCatalog::SceneryForegrounds()},
        {"skyline", &MissionCatalog::ScenerySkylines()}};
    for (const auto& [field, known] : fields) {
        const json* value = Field(scenery, field);
        if (!value) {
            continue;
        }
        // The order matters: get<std::string> throws on a number, so only text may reach the
        // search.
        if (!value->is_string() ||
            std::find(known->begin(), known->end(), value->get<std::string>()) == known->end()) {
            std::string names;
            for (const std::string& name : *known) {
                // No separator goes before the first name, which gives "parapet, window, ledge,
                // balcony".
                names += (names.empty() ? "" : ", ") + name;
            }
            Refuse(source, where + "." + field, "expected one of " + names);
        }
    }
    // Keeps the JSON object as given, so a field left out stays absent here too.
    entry.scenery = scenery;
}

// Builds one entry from the element at index. Required are rules, timeLimit, cash and player; the
// other fields keep the entry's defaults when absent.
MissionEntry ReadMission(const json& mission, size_t index, std::string_view source) {
    const std::string where =
        "missions[" + std::to_string(index) + "] (mission " + std::to_string(index + 1) + ")";
    if (!mission.is_object()) {
        Refuse(source, where, "expected an object");
    }
    MissionEntry entry;
    entry.number = static_cast<int>(index) + 1;
    // The place in the list decides the number and a written one only confirms it: at index 1 a 3
    // is refused, since 2 is expected. This catches a mission moved without renumbering.
    if (const json* number = Field(mission, "number")) {
        if (!number->is_number_integer() || number->get<int>() != entry.number) {
            Refuse(source, where + ".number",
                   "expected " + std::to_string(entry.number) + ", its place in the list");
        }
    }
    if (const json* place = Field(mission, "place")) {
        if (!place->is_string()) {
            Refuse(source, where + ".place", "expected text");
        }
        entry.place = place->get<std::string>();
    }
    const json* rules = Field(mission, "rules");
    if (!rules || !rules->is_string()) {
        Refuse(source, where + ".rules", "expected the name of a rule script");
    }
    entry.rules = rules->get<std::string>();
    const auto& known = MissionCatalog::RuleScripts();
    if (std::find(known.begin(), known.end(), entry.rules) == known.end()) {
        Refuse(source, where + ".rules", "unknown rule script \"" + entry.rules + "\"");
    }
    const json* limit = Field(mission, "timeLimit");
    if (!limit) {
        Refuse(source, where + ".timeLimit", "missing");
    }
    ReadTimeLimit(*limit, entry, source, where + ".timeLimit");
    const json* cash = Field(mission, "cash");
    // Read as long long so that the range is tested before the value is narrowed to int:
    // 5000000000 is refused, not cut down to another sum. A fractional form such as 100.0 is
    // refused too.
    if (!cash || !cash->is_number_integer() || cash->get<long long>() < 0 ||
        cash->get<long long>() > 1'000'000) {
        Refuse(source, where + ".cash", "expected whole cash from 0 to 1000000");
    }
    entry.cash = cash->get<int>();
    const json* post = Field(mission, "player");
    if (!post) {
        Refuse(source, where + ".player", "missing");
    }
    ReadPost(*post, entry, source, where + ".player");
    if (const json* environment = Field(mission, "environment")) {
        if (!environment->is_object()) {
            Refuse(source, where + ".environment", "expected an object");
        }
        entry.environment = *environment;
    }
    if (const json* scenery = Field(mission, "scenery")) {
        ReadScenery(*scenery, entry, source, where + ".scenery");
    }
    if (const json* settings = Field(mission, "ruleSettings")) {
        if (!settings->is_object()) {
            Refuse(source, where + ".ruleSettings", "expected an object");
        }
        entry.ruleSettings = *settings;
    }
    ReadList(mission, "characters", entry.characters, source, where);
    ReadList(mission, "vehicles", entry.vehicles, source, where);
    ReadList(mission, "zones", entry.zones, source, where);
    ReadList(mission, "policeBars", entry.policeBars, source, where);
    // Runs last because it takes the filled entry; an empty reason means no problem.
    if (const std::string reason = MissionCheck::Problem(entry); !reason.empty()) {
        Refuse(source, where, reason);
    }
    return entry;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
// ReadScenery refuses a kit that is not listed, so a new one must be added here before a mission
// can name it.
const std::vector<std::string>& MissionCatalog::SceneryKits() {
    static const std::vector<std::string> names{"street",  "rooftops",   "market",     "cafe",    "hotel",
                                                "bank",    "carpark",    "busstation", "harbour", "avenue",
                                                "embassy", "rooftopbar", "warehouse",  "bridge",  "site",
                                                "stadium", "siege",      "helipad",    "depot"};
    return names;
}

// Compared by exact spelling and case: "Window" is refused.
const std::vector<std::string>& MissionCatalog::SceneryForegrounds() {
    static const std::vector<std::string> names{"parapet", "window", "ledge", "balcony"};
    return names;
}

// "harbour" is also a kit, but each field is searched in its own list, so sharing a name causes no
// mix-up.
const std::vector<std::string>& MissionCatalog::ScenerySkylines() {
    static const std::vector<std::string> names{"city", "town", "harbour", "industrial", "hills"};
    return names;
}

// ReadMission checks the rules field against this list, so a script left out of it cannot be named
// by a mission even if its class exists.
const std::vector<std::string>& MissionCatalog::RuleScripts() {
    static const std::vector<std::string> names{
        "LevelOne",    "LevelTwo",    "LevelThree",    "LevelFour",     "LevelFive",
        "LevelSix",    "LevelSeven",  "LevelEight",    "LevelNine",     "LevelTen",
        "LevelEleven", "LevelTwelve", "LevelThirteen", "LevelFourteen", "LevelFifteen",
        "LevelTwoA",   "LevelFourA",  "LevelFiveA",    "LevelSixA"};
    return names;
}

// The source is used only in error messages. Since the first refusal throws, a caller gets a
// complete catalog or none.
MissionCatalog MissionCatalog::Parse(std::string_view text, std::string_view source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {  // parse errors and numbers out of range
        Refuse(source, "file", std::string("not valid JSON: ") + error.what());
    }
    if (!document.is_object()) {
        Refuse(source, "file", "expected an object with a \"missions\" list");
    }
    // Points into document, which has to stay alive until the loop below ends.
    const json* missions = Field(document, "missions");
    // An empty list is refused, so a parsed catalog has at least one mission.
    if (!missions || !missions->is_array() || missions->empty()) {
        Refuse(source, "missions", "expected a list of at least one mission");
    }
    MissionCatalog catalog;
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
    // An empty file leaves text empty, which Parse then refuses as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

std::filesystem::path MissionCatalog::ShippedPath() {
    return GameData::DataDirectory() / "missions.json";
}

std::shared_ptr<const MissionCatalog> MissionCatalog::Shipped() {
    // Loaded on the first call and shared by later ones. If Load throws, the static stays unset
    // and the next call tries again.
    static const std::shared_ptr<const MissionCatalog> shipped =
        std::make_shared<const MissionCatalog>(Load(ShippedPath()));
    return shipped;
}

// A table may be longer than the mission list but not shorter, so each mission has an entry in all
// five.
void MissionCatalog::CheckTables(const MissionCatalog& catalog, const GameData& data,
                                 std::string_view source) {
    const size_t missions = catalog.missions.size();
    const std::pair<const char*, size_t> tables[] = {{"levelObjectives", data.levelObjectives.size()},
                                                     {"levelHints", data.levelHints.size()},
                                                     {"levelCash", data.levelCash.size()},
                                                     {"levelExperience", data.levelExperience.size()},
                                                     {"energyCostOfLevel", data.energyCostOfLevel.size()}};
    for (const auto& [table, size] : tables) {
        if (size < missions) {
            // Size is also the index of the first mission without an entry, so size + 1 is its
            // number: 12 entries for 19 missions names mission 13.
            Refuse(source, std::string(table) + " (mission " + std::to_string(size + 1) + ")",
                   "the table has " + std::to_string(size) + " entries for " + std::to_string(missions) +
                       " missions");
        }
    }
}

void MissionCatalog::CheckShipped() {
    // A first call loads and validates the missions here, so a bad missions.json throws before the
    // tables are compared.
    const std::shared_ptr<const MissionCatalog> catalog = Shipped();
    CheckTables(*catalog, *GameData::Shipped(), (GameData::DataDirectory() / "gamedata.json").string());
}
