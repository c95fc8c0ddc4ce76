/*
 * Turns the JSON game tables into typed lists and refuses the whole file at the first thing that
 * does not fit. Load reads a file and hands its text to Parse, which checks nesting, syntax and
 * the root object before filling the tables one by one. Each refusal goes through Refuse, which
 * throws with the source name in front, so a caller gets either a complete GameData or an
 * exception. Shipped keeps one loaded instance for its callers to share.
 */
#include "profile/GameData.h"

#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/JsonNesting.h"

namespace {

using nlohmann::json;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

[[noreturn]] void Refuse(std::string_view source, std::string_view what) {
    throw GameDataError(std::string(source) + ": " + std::string(what));
}

// The phrases are worded to follow "is" in a refusal. Signed and unsigned integers share one,
// since the parser tells them apart only by sign.
const char* KindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a true/false value";
        case json::value_t::string:
            return "text";
        case json::value_t::number_float:
            return "a fractional number";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// The table's list, refused unless it has at least `needed` entries.
const json& Table(const json& root, std::string_view source, const char* name, int needed, const char* per) {
    auto it = root.find(name);
    if (it == root.end()) {
        Refuse(source, "table " + Quoted(name) + " is missing");
    }
    if (!it->is_array()) {
        Refuse(source, "table " + Quoted(name) + " is " + KindOf(*it) + ", needs a list");
    }
    // Only a shortfall is refused: a list longer than needed passes, and the callers copy its
    // extra entries too.
    if (static_cast<int>(it->size()) < needed) {
        Refuse(source, "table " + Quoted(name) + " has " + std::to_string(it->size()) + " entries, needs " +
                           std::to_string(needed) + " (one per " + per + ")");
    }
    // The reference points into the caller's root, so it is good only while that document lives.
    return *it;
}

std::string EntryName(const char* table, size_t index) {
    return "table " + Quoted(table) + " entry " + std::to_string(index);
}

std::vector<std::string> TextTable(const json& root, std::string_view source, const char* name, int needed,
                                   const char* per) {
    std::vector<std::string> out;
    const json& table = Table(root, source, name, needed, per);
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i].is_string()) {
            Refuse(source, EntryName(name, i) + " is " + KindOf(table[i]) + ", needs text");
        }
        out.push_back(table[i].get<std::string>());
    }
    return out;
}

std::vector<int> IntegerTable(const json& root, std::string_view source, const char* name, int needed,
                              const char* per) {
    std::vector<int> out;
    const json& table = Table(root, source, name, needed, per);
    for (size_t i = 0; i < table.size(); ++i) {
        const json& entry = table[i];
        if (!entry.is_number_integer()) {
            Refuse(source, EntryName(name, i) + " is " + KindOf(entry) + ", needs an integer");
        }
        // The parser stores non-negative integers as unsigned, so each kind is compared in its own
        // 64-bit type; reading a huge unsigned value as signed first could wrap it negative and
        // let it pass. For example 3000000000 is unsigned and above 2147483647, so it is refused.
        const bool fits =
            entry.is_number_unsigned()
                ? entry.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                : entry.get<int64_t>() >= std::numeric_limits<int>::min() &&
                      entry.get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            Refuse(source, EntryName(name, i) + " is out of the 32-bit integer range");
        }
        out.push_back(static_cast<int>(entry.get<int64_t>()));
    }
    return out;
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty path, which makes the caller's "data" folder relative to
    // the working directory.
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

GameData GameData::Parse(std::string_view text, std::string_view source) {
    // Runs on the raw text, so input that nests too deep is refused before a tree is built from
    // it.
    if (engine::JsonNesting::DeeperThan(text)) {
        Refuse(source, "nests lists and objects deeper than " + std::to_string(engine::JsonNesting::kLimit) +
                           " levels");
    }
    // The false turns off parse exceptions: bad syntax comes back as a discarded value and is
    // reported as a GameDataError like the other refusals.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Refuse(source, "is not valid JSON");
    }
    if (!root.is_object()) {
        Refuse(source, "is " + std::string(KindOf(root)) + ", needs an object of tables");
    }
    GameData data;
    data.levelObjectives = TextTable(root, source, "levelObjectives", kMissionCount, "mission");
    data.levelHints = TextTable(root, source, "levelHints", kMissionCount, "mission");
    data.levelCash = IntegerTable(root, source, "levelCash", kMissionCount, "mission");
    data.levelExperience = IntegerTable(root, source, "levelExperience", kMissionCount, "mission");
    data.energyCostOfLevel = IntegerTable(root, source, "energyCostOfLevel", kMissionCount, "mission");
    data.gunPrice = IntegerTable(root, source, "gunPrice", kSniperCount, "sniper");
    return data;
}

GameData GameData::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Refuse(path.string(), "cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

GameData GameData::LoadShipped() {
    return Load(DataDirectory() / "gamedata.json");
}

std::shared_ptr<const GameData> GameData::Shipped() {
    static std::shared_ptr<const GameData> shipped;
    // The pointer is set only after a load succeeds. If LoadShipped throws, it stays null and the
    // next call tries again.
    if (!shipped) {
        shipped = std::make_shared<const GameData>(LoadShipped());
    }
    return shipped;
}

std::filesystem::path GameData::DataDirectory() {
    // A variable that is set but empty counts as unset.
    if (const char* overridden = std::getenv("SNIPER_DATA_DIR"); overridden && *overridden) {
        return overridden;
    }
    std::error_code error;
    const std::filesystem::path besideBinary = ExecutableDirectory() / "data";
    // The error overload makes a missing or unreadable folder answer false instead of throwing.
    if (std::filesystem::is_directory(besideBinary, error)) {
        return besideBinary;
    }
#ifdef SNIPER_SOURCE_DIR
    return std::filesystem::path(SNIPER_SOURCE_DIR) / "data";
#else
    // Returned even though the folder was not found, so a later Load fails with a message that
    // names this path.
    return besideBinary;
#endif
}
