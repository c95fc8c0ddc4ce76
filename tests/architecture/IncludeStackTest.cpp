#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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

// Inside the engine and inside the content the folders stack the same way, lowest first. The
// app shell (with each platform's backend in a folder of its own) is the engine's top, and only
// it runs the automation scripts; the startup is the content's top.
const std::map<std::string, int>& InnerLevels() {
    static const std::map<std::string, int> levels = {
        {"platform/core", 0},        {"platform/ui", 1},         {"platform/audio", 1},
        {"platform/prefs", 1},       {"platform/physics", 1},    {"platform/animation", 1},
        {"platform/pathmover", 1},   {"platform/analytics", 1},  {"platform/render", 2},
        {"platform/input", 2},       {"platform/adnetworks", 2}, {"platform/gameservices", 2},
        {"platform/weaponkit", 3},   {"platform/automation", 4}, {"platform/app", 5},
        {"content/sounds", 0},       {"content/style", 0},       {"content/art", 1},
        {"content/hud", 1},          {"content/characters", 2},  {"content/places", 2},
        {"content/environments", 2}, {"content/vehicles", 2},    {"content/rifles", 3},
        {"content/player", 4},       {"content/menus", 5},       {"content/gameplay", 6},
        {"content/startup", 7},
    };
    return levels;
}

struct Include {
    std::string file;
    int line = 0;
    std::string text;
    std::string from;  // the including folder ("combat", or "platform/input" inside a layered one)
    std::string to;    // the included folder, named the same way
};

// The folders that have their own stack inside.
bool IsLayered(const std::string& top) {
    return top == "platform" || top == "content";
}

// The folder of a path under src/ as the stack names it: its first name (a folder, or main.cpp
// itself), and inside a layered folder the one below it too. A file lying loose in a layered
// folder belongs to no inner folder and is named by the top alone.
std::string FolderOf(const fs::path& relative) {
    auto name = relative.begin();
    const std::string top = name->string();
    if (!IsLayered(top) || std::distance(relative.begin(), relative.end()) < 3) {
        return top;
    }
    return top + "/" + (++name)->string();
}

std::string TopOf(const std::string& folder) {
    return folder.substr(0, folder.find('/'));
}

std::vector<Include> IncludesOf(const fs::path& file, const fs::path& src) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"(([^"/]+)/[^"]*)")re");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, quoted) && StackLevels().count(match[2].str())) {
            const fs::path relative = fs::relative(file, src);
            found.push_back({relative.string(), line, text, FolderOf(relative), FolderOf(match[1].str())});
        }
    }
    return found;
}

// What is wrong with an include between two folders inside one layered folder.
std::string InnerFault(const std::string& from, const std::string& to) {
    if (from == to) {
        return "";
    }
    const auto fromLevel = InnerLevels().find(from);
    const auto toLevel = InnerLevels().find(to);
    if (fromLevel == InnerLevels().end() || toLevel == InnerLevels().end()) {
        return "a folder the stack does not place";
    }
    if (toLevel->second > fromLevel->second) {
        return "points up the stack";
    }
    if (toLevel->second == fromLevel->second) {
        return "ties two folders of one level together";
    }
    return "";
}

// What is wrong with one include, or empty when it points down the stack.
std::string Fault(const Include& include) {
    const std::string fromTop = TopOf(include.from);
    const std::string toTop = TopOf(include.to);
    const auto from = StackLevels().find(fromTop);
    if (from == StackLevels().end()) {
        return "";
    }
    const int fromLevel = from->second;
    const int toLevel = StackLevels().at(toTop);
    if (fromTop == toTop) {
        return IsLayered(fromTop) ? InnerFault(include.from, include.to) : "";
    }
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
    EXPECT_GT(checked, 100) << "the includes of src/ were not read";
    EXPECT_EQ(faults.str(), "")
        << "includes against the stack "
           "(main.cpp > content > menus > frontend > missions > mission > combat > "
           "ads, services > profile > platform; inside platform: app > automation > "
           "weaponkit > render, input, adnetworks, gameservices > ui, audio, prefs, "
           "physics, animation, pathmover, analytics > core; inside content: startup > "
           "gameplay > menus > player > rifles > characters, places, environments, "
           "vehicles > art, hud > sounds, style):\n"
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
        {"platform/input", "platform/automation", "points up the stack"},
        {"platform/weaponkit", "platform/app", "points up the stack"},
        {"platform/render", "platform/input", "ties two folders of one level together"},
        {"platform/app", "platform/automation", ""},
        {"platform/automation", "platform/weaponkit", ""},
        {"platform/app", "platform/app", ""},
        {"platform/sensors", "platform/core", "a folder the stack does not place"},
        {"platform/input", "platform", "a folder the stack does not place"},
        {"content/menus", "content/gameplay", "points up the stack"},
        {"content/startup", "content/gameplay", ""},
        {"content/gameplay", "platform/automation", ""},
        {"platform/app", "content/startup", "the engine layer includes the game"},
        {"menus", "content/hud", "points up the stack"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fault({"x", 1, "", c.from, c.to}), c.fault) << c.from << " -> " << c.to;
    }
}

}  // namespace
