/*
 * Reads the sources as text and checks each quoted include that names a known folder against a
 * table of levels. IncludesOf collects the includes of one file and Fault judges one of them; the
 * first test walks src/ and joins the faults into a single report, so one run shows them all. The
 * second test gives Fault made-up folder pairs, which checks its messages without touching the
 * disk. Folders missing from the table are passed over on both sides, so a new folder is checked
 * only once it is listed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders, lowest first; a folder includes only folders below it. The
// engine layer is below everything and includes no game folder at all.
const std::map<std::string, int>& StackLevels() {
    // Equal numbers mean that neither folder may include the other, as with services and ads at 2.
    // "main.cpp" is a key because FolderOf returns the file name itself for a file directly under
    // src/.
    static const std::map<std::string, int> levels = {
        {"platform", 0}, {"profile", 1},  {"services", 2}, {"ads", 2},     {"combat", 3},   {"mission", 4},
        {"missions", 5}, {"frontend", 6}, {"menus", 7},    {"content", 8}, {"main.cpp", 9},
    };
    return levels;
}

struct Include {
    std::string file;
    int line = 0;
    std::string text;
    std::string from;  // the including folder
    std::string to;    // the included folder
};

// The first name of a path under src/: a folder, or main.cpp itself.
std::string FolderOf(const fs::path& relative) {
    // The path must not be empty, as begin() is dereferenced unchecked. For "ads/AdsManager.h" the
    // result is "ads".
    return relative.begin()->string();
}

std::vector<Include> IncludesOf(const fs::path& file, const fs::path& src) {
    // Captures the text before the first slash: "ads/AdsManager.h" gives "ads", while a quoted
    // name without a slash and an include in angle brackets do not match. Being static, the
    // expression is compiled only once.
    static const std::regex quoted(R"(^\s*#\s*include\s+"([^"/]+)/[^"]*")");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        // The lookup drops folders that are not in the table, which also guarantees that the at()
        // call in Fault finds its key.
        if (std::regex_search(text, match, quoted) && StackLevels().count(match[1].str())) {
            const fs::path relative = fs::relative(file, src);
            found.push_back({relative.string(), line, text, FolderOf(relative), match[1].str()});
        }
    }
    return found;
}

// What is wrong with one include, or empty when it points down the stack.
std::string Fault(const Include& include) {
    const auto from = StackLevels().find(include.from);
    // An including file outside the table, such as another file directly under src/, has no level
    // to compare and passes.
    if (from == StackLevels().end()) {
        return "";
    }
    const int fromLevel = from->second;
    const int toLevel = StackLevels().at(include.to);
    // This must come before the level checks: mission to mission is 4 against 4 and would
    // otherwise be reported as a tie, and platform to platform would be taken for the engine
    // including the game.
    if (include.from == include.to) {
        return "";
    }
    // Platform to profile is 0 against 1 and would also count as pointing up, so this check runs
    // first to give the more exact message.
    if (fromLevel == 0) {
        return "the engine layer includes the game";
    }
    if (toLevel > fromLevel) {
        return "points up the stack";
    }
    if (toLevel == fromLevel) {
        return "ties two folders of one level together";
    }
    return "";
}

TEST(IncludeStack, EveryIncludeInSrcPointsDownTheStack) {
    const fs::path src = fs::path(SNIPER_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::ostringstream faults;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        for (const Include& include : IncludesOf(entry.path(), src)) {
            ++checked;
            const std::string fault = Fault(include);
            if (!fault.empty()) {
                faults << "src/" << include.file << ":" << include.line << ": " << include.text << "  ("
                       << include.from << " -> " << include.to << ": " << fault << ")\n";
            }
        }
    }
    // Keeps the test from passing on nothing, for instance when the pattern stops matching and no
    // fault can be found.
    EXPECT_GT(checked, 100) << "the includes of src/ were not read";
    EXPECT_EQ(faults.str(), "") << "includes against the stack "
                                   "(main.cpp > content > menus > frontend > missions > mission > combat > "
                                   "ads, services > profile > platform):\n"
                                << faults.str();
}

TEST(IncludeStack, TheCheckNamesEachKindOfWrongInclude) {
    struct Case {
        std::string from, to, fault;
    };
    const std::vector<Case> cases = {
        {"platform", "profile", "the engine layer includes the game"},
        {"ads", "menus", "points up the stack"},
        {"combat", "mission", "points up the stack"},
        {"ads", "services", "ties two folders of one level together"},
        {"menus", "frontend", ""},
        {"content", "platform", ""},
        {"main.cpp", "content", ""},
        {"mission", "mission", ""},
    };
    for (const Case& c : cases) {
        // Fault reads only the two folders, so the file, line and text are fillers.
        EXPECT_EQ(Fault({"x", 1, "", c.from, c.to}), c.fault) << c.from << " -> " << c.to;
    }
}

}  // namespace
