/*
 * Runs the real game binary through a shell on a broken copy of its data, or with impossible
 * arguments, and judges it only by exit status and stderr. FreshData restores the data folder, a
 * test damages one file in it, and Start runs the game and returns an Outcome. The folder is
 * shared by the cases of a test, so without the restore one case's damage would carry into the
 * next. A refused data file must give status 1 and a refused argument 2, while a broken service
 * file must still give 0.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RealGameFixture.h"

// The real game started on data files and command lines that cannot work. Each is refused before
// any window opens, with a message that names what is wrong, and never by an abort or a hang.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
    int status = -1;
    std::string errors;
};

// Single quotes keep spaces and other shell characters in the path literal; the path itself must
// hold no single quote.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

class StartUpRefusal : public testing_support::RealGameFixture {
  protected:
    StartUpRefusal() : RealGameFixture("sniper-refusal") {}

    // The old folder goes first because the copy has no overwrite option and fs::copy throws when
    // a target file already exists.
    void FreshData() {
        fs::remove_all(work_ / "data");
        fs::copy(fs::path(SNIPER_SOURCE_DIR) / "data", work_ / "data", fs::copy_options::recursive);
    }

    // A run that outlives a minute on a refused start is a hang and is killed.
    Outcome Start(const std::string& arguments) {
        const fs::path errors = work_ / "stderr.txt";
        // The variable is set for this one command only. The arguments stay unquoted so that the
        // shell splits "--seconds 30" into two words.
        const std::string command = "SNIPER_DATA_DIR=" + Quoted(work_ / "data") + " timeout 60 " +
                                    Quoted(binary_) + " --headless --profile " + Quoted(work_ / "profile") +
                                    " " + arguments + " > /dev/null 2> " + Quoted(errors);
        const int raw = std::system(command.c_str());
        Outcome outcome;
        // Any end other than a normal exit becomes -1, and a run cut off by timeout reports 124,
        // so neither matches a status that a test expects.
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::stringstream text;
        text << std::ifstream(errors).rdbuf();
        outcome.errors = text.str();
        return outcome;
    }
};

TEST_F(StartUpRefusal, EveryShippedDataFileIsCheckedBeforeTheGameStarts) {
    struct Case {
        const char* file;
        std::function<void(json&)> edit;  // nullptr: the file is cut short instead
        const char* said;
    };
    // Messages count rifles from 0, as the edits do: the change to rifles[2] must be reported as
    // "rifle 2". An ammo of 7 is a proper number, so only the range check can refuse it.
    const std::vector<Case> cases = {
        {"riflestats.json", [](json& d) { d["rifles"][2]["range"] = "far"; },
         "riflestats.json: rifle 2: \"range\" must be a number"},
        {"riflestats.json", [](json& d) { d["rifles"][1]["ammo"] = 7; },
         "riflestats.json: rifle 1: \"ammo\" must lie between 0 and 1"},
        {"riflestats.json", nullptr, "riflestats.json"},
        {"links.json", [](json& d) { d["privacyContact"] = "nobody"; }, "links.json: privacyContact"},
        {"gamedata.json", nullptr, "gamedata.json"},
        {"missions.json", nullptr, "missions.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.said);
        FreshData();
        const fs::path path = work_ / "data" / c.file;
        if (c.edit) {
            json document = json::parse(std::ifstream(path));
            c.edit(document);
            std::ofstream(path) << document.dump(1);
        } else {
            std::ifstream in(path);
            const std::string whole((std::istreambuf_iterator<char>(in)), {});
            in.close();
            // Half of a JSON object never closes its outer brace, so the parser must fail whatever
            // the file holds. The temporary stream closes at the end of the statement, so the game
            // reads the finished file.
            std::ofstream(path) << whole.substr(0, whole.size() / 2);
        }
        const Outcome outcome = Start("--seconds 30");
        EXPECT_EQ(outcome.status, 1) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.said), std::string::npos) << outcome.errors;
        EXPECT_EQ(outcome.errors.find("terminate"), std::string::npos) << outcome.errors;
    }
}

// What once got past the start-up check and crashed, ate memory without end or stopped the game
// when the mission was played is refused at start-up, naming the file and the field.
TEST_F(StartUpRefusal, AHostileMissionsFileIsRefusedBeforeAnyMissionIsBuilt) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> edit;
        const char* said;
    };
    // Turns a change to the parsed document into a change to the text. The inner lambda copies the
    // change because it is called long after this one has returned.
    auto edited = [](std::function<void(json&)> change) {
        return [change](const std::string& text) {
            json document = json::parse(text);
            change(document);
            return document.dump(1);
        };
    };
    const std::vector<Case> cases = {
        {"a route point nested a million deep",
         [](const std::string& text) {
             // Works on the text, putting the nested lists in front of the first existing point. A
             // million brackets open and a million close, so the file stays balanced and depth is
             // its one fault. The marker must match the file's spacing exactly.
             std::string out = text;
             const std::string points = "\"points\": [";
             const size_t at = out.find(points);
             return out.insert(at + points.size(),
                               std::string(1'000'000, '[') + std::string(1'000'000, ']') + ", ");
         },
         "missions.json: file: nests lists and objects deeper than"},
        {"a coordinate past the world's edge",
         edited([](json& d) { d["missions"][7]["characters"][3]["at"][2] = 2147483648LL; }),
         "missions.json: missions[7] (mission 8).characters[3].at[2]: outside the world"},
        {"a size that is not all numbers", edited([](json& d) {
             // Element 0 is valid and elements 1 and 2 are not; the message must name size[1], the
             // first bad one.
             d["missions"][0]["environment"]["props"][0]["size"] = json::array({1, "x", nullptr});
         }),
         "missions.json: missions[0] (mission 1).environment.props[0].size[1]: expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshData();
        const fs::path path = work_ / "data" / "missions.json";
        std::ifstream in(path);
        const std::string whole((std::istreambuf_iterator<char>(in)), {});
        in.close();
        std::ofstream(path) << c.edit(whole);
        const Outcome outcome = Start("--seconds 30");
        // The output is cut to 2000 characters so that a failure on the huge file can't flood the
        // test log.
        EXPECT_EQ(outcome.status, 1) << outcome.errors.substr(0, 2000);
        EXPECT_NE(outcome.errors.find(c.said), std::string::npos) << outcome.errors.substr(0, 2000);
    }
}

TEST_F(StartUpRefusal, ARefusedAdvertOrServicesFileSwitchesThatServiceOffAndTheGamePlays) {
    struct Case {
        const char* file;
        const char* said;
    };
    for (const Case& c :
         {Case{"ads.json", "Advert configuration refused, adverts are off: "},
          Case{"services.json", "Game services configuration refused, game services are off: "}}) {
        SCOPED_TRACE(c.file);
        FreshData();
        const fs::path path = work_ / "data" / c.file;
        std::ifstream in(path);
        const std::string whole((std::istreambuf_iterator<char>(in)), {});
        in.close();
        std::ofstream(path) << whole.substr(0, whole.size() / 2);
        const Outcome outcome = Start("--seconds 5");
        EXPECT_EQ(outcome.status, 0) << outcome.errors;
        // The file name is looked for from the refusal onwards, so an earlier mention of it
        // elsewhere in the output doesn't count.
        const size_t said = outcome.errors.find(c.said);
        ASSERT_NE(said, std::string::npos) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.file, said), std::string::npos) << "the refusal names the file";
    }
}

TEST_F(StartUpRefusal, NumbersThatNeverAddUpAreRefusedOnTheCommandLine) {
    // Once is enough here, as no case changes the data.
    FreshData();
    // Comparisons with nan are false, so a plain range check can let it through, and a run of
    // infinite seconds would never reach its end.
    for (const char* arguments :
         {"--frame-time nan", "--frame-time -nan", "--frame-time inf", "--seconds nan", "--seconds inf"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Start(arguments);
        EXPECT_EQ(outcome.status, 2) << outcome.errors;
        EXPECT_NE(outcome.errors.find("finite"), std::string::npos) << outcome.errors;
    }
}

}  // namespace
