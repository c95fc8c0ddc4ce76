/*
 * Runs automation scripts against a small menu and checks the outcome, the exact failure text and
 * the number of frames used. Run loads a script and then repeats the runner's cycle: BeforeFrame
 * carries out steps, the engine runs a frame, and AfterFrame tells the runner how much time
 * passed. Loading refuses a malformed script as a whole, whereas a step that fails while running
 * stops the script at its line. Controls reach the scene and the preferences through their
 * listeners, so a script can check what its own steps caused.
 */
#include "platform/automation/ScriptRunner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/automation/BuiltInSteps.h"
#include "platform/core/GameClock.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/UiHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::RectSpec;
using engine::ScriptRunner;
using engine::StepOutcome;
namespace ui = engine::ui;

// A menu with a Play button that opens a level panel, the way a screen of the
// game is wired: handlers on the controls, state in the profile.
class ScriptRunnerTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene is registered but not loaded; it gives the load step a second scene to go to.
        engine_->RegisterScene("Other", [](engine::SceneSteps& steps) {
            steps.Add([](engine::Scene& scene) { scene.CreateNode("OtherRoot"); });
        });
        engine::Node& canvas = ui::MakeCanvas(scene()).node();
        engine::Node& menu = ui::MakeNode(canvas, "Menu");
        engine::Node& level = ui::MakeNode(canvas, "Level");
        // The level panel starts hidden, so its controls exist but cannot be used until Play is
        // tapped. Several failure cases depend on exactly this state.
        level.SetActive(false);

        ui::MakeLabel(menu, "Title", "Sniper", RectSpec::At({0.5f, 0}, {0, 20}, {400, 60}));
        scene().CreateNode("World").AddComponent<engine::Text>("Off canvas");  // never drawn
        ui::MakeButton(menu, "Play", "Play", RectSpec::At({0, 0}, {100, 200}, {200, 80}))
            .onClick.AddListener([&menu, &level] {
                // menu and level are references, so capturing them by reference binds the nodes
                // themselves and the listener stays valid after SetUp has returned.
                menu.SetActive(false);
                level.SetActive(true);
            });
        ui::MakeButton(menu, "Shop", "Shop", RectSpec::At({0, 0}, {100, 300}, {200, 80}));
        // This has the same label as the button before it but another name, so click "Shop" is
        // ambiguous while the paths stay distinct.
        ui::MakeButton(menu, "ShopToo", "Shop", RectSpec::At({0, 0}, {100, 400}, {200, 80}));
        ui::MakeButton(menu, "Locked", "Locked", RectSpec::At({0, 0}, {100, 500}, {200, 80}))
            .SetInteractable(false);

        ui::MakeLabel(level, "Heading", "Level 1", RectSpec::At({0.5f, 0}, {0, 20}, {400, 60}));
        engine::Text& zoomValue =
            ui::MakeLabel(level, "ZoomValue", "10", RectSpec::At({0, 0}, {600, 100}, {100, 40}));
        // The slider starts at 10, as does the label. The listener cuts the value to a whole
        // number, so moving to 3 makes the label read "3" and proves that the callback ran.
        ui::MakeSlider(level, "Zoom", RectSpec::At({0, 0}, {100, 100}, {400, 40}), 1, 10, 10)
            .onValueChanged.AddListener([&zoomValue](float v) { zoomValue.SetText(std::to_string(int(v))); });
        // The name is stored when editing ends, so a script finds the preference only if its type
        // step also finishes the edit.
        ui::MakeTextInput(level, "Name", RectSpec::At({0, 0}, {100, 200}, {400, 60}), "Your name", 12)
            .onEndEdit.AddListener(
                [](const std::string& name) { engine::PreferenceStore::Current().SetString("Name", name); });
        ui::MakeButton(level, "Back", "Back", RectSpec::At({1, 1}, {-20, -20}, {200, 80}))
            .onClick.AddListener([&menu, &level] {
                level.SetActive(false);
                menu.SetActive(true);
            });
    }

    // Steps the script the way the app's main loop does.
    ScriptRunner::State Run(const std::string& source) {
        // A script that does not load returns here before any frame, which is why frames stays 0
        // for malformed scripts.
        if (!runner.Load(source).empty()) {
            return runner.state();
        }
        // The bound turns a script that never ends into a test failure instead of a hang. It
        // allows 100000 frames, about 1667 seconds at 60 a second, far beyond the waits used here.
        for (int guard = 0; guard < 100000; ++guard) {
            // The state is checked before the frame is run, so a script whose steps need no time
            // ends with no frame counted.
            const ScriptRunner::State state = runner.BeforeFrame();
            if (state != ScriptRunner::State::Running) {
                return state;
            }
            engine_->RunFrame(1.0 / 60.0);
            ++frames;
            // The runner is given the real frame time, not the time scaled by the game's speed, so
            // waits go on while the game is paused.
            runner.AfterFrame(engine::GameClock::realFrameTime);
        }
        ADD_FAILURE() << "script never ended";
        return runner.state();
    }

    ScriptRunner runner;
    // This adds up over calls to Run, which does not reset it; a test that runs two scripts has to
    // clear it in between.
    int frames = 0;
};

TEST_F(ScriptRunnerTest, DrivesTheScreenLikeAPerson) {
    // The steps build on one another: the tap swaps the panels, which makes the slider and the
    // text input reachable, and the final click on Back swaps them again. No step asks for a wait,
    // so the effect of one must be visible to the next.
    const auto state = Run(R"(
        expect shown "Sniper"
        tap Canvas/Menu/Play
        expect inactive Canvas/Menu
        expect active Canvas/Level
        expect shown "Level 1"
        expect not-shown "Sniper"
        slider Canvas/Level/Zoom 3
        expect text Canvas/Level/ZoomValue "3"
        type Canvas/Level/Name "Ada Lovelace"
        expect text Canvas/Level/Name "Ada Lovelace"
        expect pref Name "Ada Lovelace"
        click "Back"
        expect active Canvas/Menu/Play
    )");
    EXPECT_EQ(state, ScriptRunner::State::Finished) << runner.failure();
}

TEST_F(ScriptRunnerTest, AFailedStepStopsTheRunAtItsLine) {
    struct Case {
        std::string script;
        std::string failure;
    };
    const Case cases[] = {
        {"tap Canvas/Menu/Nope", "script:1: no object at Canvas/Menu/Nope"},
        {"tap Canvas/Menu/Title", "script:1: Canvas/Menu/Title is not a control"},
        {"tap Canvas/Menu/Locked", "script:1: tap Canvas/Menu/Locked: is not interactable"},
        {"frames 1\ntap Canvas/Level/Back", "script:2: tap Canvas/Level/Back: is inactive"},
        {"click \"Shop\"", "script:1: 2 controls read \"Shop\": Canvas/Menu/Shop, Canvas/Menu/ShopToo"},
        {"click \"Locked\"", "script:1: no active interactable control reads \"Locked\""},
        {"click \"Back\"", "script:1: no active interactable control reads \"Back\""},
        {"slider Canvas/Menu/Play 3", "script:1: Canvas/Menu/Play is not a slider"},
        {"slider Canvas/Level/Zoom 3", "script:1: Canvas/Level/Zoom is inactive"},
        {"type Canvas/Menu/Play x", "script:1: Canvas/Menu/Play is not a text input"},
        {"expect text Canvas/Menu/Title \"Wrong\"",
         "script:1: expect text: Canvas/Menu/Title reads \"Sniper\", not \"Wrong\""},
        {"expect text Canvas/Menu \"x\"", "script:1: expect text: Canvas/Menu has no text"},
        {"expect active Canvas/Level", "script:1: expect active: Canvas/Level is inactive"},
        {"expect inactive Canvas/Menu", "script:1: expect inactive: Canvas/Menu is active"},
        {"expect active Canvas/Gone", "script:1: expect active: no object at Canvas/Gone"},
        {"expect shown \"Level 1\"", "script:1: expect shown: no active text reads \"Level 1\""},
        {"expect shown \"Off canvas\"", "script:1: expect shown: no active text reads \"Off canvas\""},
        {"expect not-shown \"Sniper\"", "script:1: expect not-shown: an active text reads \"Sniper\""},
        {"expect pref Missing 1", "script:1: expect pref: pref Missing is not set"},
        {"set-pref int Cash 5\nexpect pref Cash 6", "script:2: expect pref: pref Cash is 5, not 6"},
        {"set-pref int Cash 5\nexpect pref Cash five",
         "script:2: expect pref: pref Cash holds an int (5), and 'five' is not one"},
        {"set-pref float Sens 0.5\nexpect pref Sens 0.25",
         "script:2: expect pref: pref Sens is 0.5, not 0.25"},
        {"set-pref string Who Ada\nexpect pref Who Bob",
         "script:2: expect pref: pref Who is \"Ada\", not \"Bob\""},
        {"expect scene Other", "script:1: expect scene: scene is Test, not Other"},
        {"expect log \"never said\"", "script:1: expect log: no log line reads \"never said\""},
        {"load Nowhere", "script:1: no scene named Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The pair gives every case a fresh menu, undoing what the case before it changed. The
        // runner is a member and lives on, so loading must also clear the failure of the previous
        // case.
        TearDown();
        SetUp();
        EXPECT_EQ(Run(c.script), ScriptRunner::State::Failed);
        EXPECT_EQ(runner.failure(), c.failure);
    }
}

TEST_F(ScriptRunnerTest, AMalformedScriptRunsNothing) {
    struct Case {
        std::string script;
        std::string failure;
    };
    const Case cases[] = {
        {"tap Canvas/Menu/Play\nbogus 3", "script:2: unknown step 'bogus'"},
        {"tap Canvas/Menu/Play\ntap", "script:2: wrong number of arguments; usage: tap PATH"},
        {"tap Canvas/Menu/Play\ndump now", "script:2: wrong number of arguments; usage: dump"},
        {"tap Canvas/Menu/Play\nframes -1", "script:2: '-1' is not a frame count; usage: frames N"},
        {"tap Canvas/Menu/Play\nframes 2x", "script:2: '2x' is not a frame count; usage: frames N"},
        {"tap Canvas/Menu/Play\nwait soon",
         "script:2: 'soon' is not a duration (0 to 1000000 seconds); usage: wait SECONDS"},
        {"tap Canvas/Menu/Play\nwait nan",
         "script:2: 'nan' is not a duration (0 to 1000000 seconds); usage: wait SECONDS"},
        {"tap Canvas/Menu/Play\nseed 1.5", "script:2: '1.5' is not a whole number; usage: seed N"},
        {"tap Canvas/Menu/Play\nslider Canvas/Level/Zoom high",
         "script:2: 'high' is not a number; usage: slider PATH VALUE"},
        {"tap Canvas/Menu/Play\nset-pref bool K 1",
         "script:2: unknown type 'bool'; usage: set-pref int|float|string KEY VALUE"},
        {"tap Canvas/Menu/Play\nset-pref int K 1.5",
         "script:2: '1.5' is not a whole number; usage: set-pref int|float|string KEY VALUE"},
        {"tap Canvas/Menu/Play\nexpect colour X", "script:2: unknown expectation 'colour'; usage: "},
        {"tap Canvas/Menu/Play\nexpect text Canvas/Menu/Title",
         "script:2: expect text takes 2 arguments; usage: "},
        {"tap Canvas/Menu/Play\nexpect shown a b", "script:2: expect shown takes 1 argument; usage: "},
        {"tap Canvas/Menu/Play\nclick \"Play", "script:2: unterminated quote (opened at column 7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TearDown();
        SetUp();
        EXPECT_EQ(Run(c.script), ScriptRunner::State::Failed);
        // Only the start is compared, because the table leaves out the long usage text that
        // follows for the expect step.
        EXPECT_EQ(runner.failure().substr(0, c.failure.size()), c.failure);
        EXPECT_EQ(frames, 0);
        EXPECT_TRUE(engine::FindNode("Canvas/Menu")->activeSelf()) << "the tap on line 1 must not have run";
    }
}

TEST_F(ScriptRunnerTest, WaitsCountUnscaledFrameTime) {
    engine::GameClock::speed = 0.0;  // a paused game still lets the script wait
    EXPECT_EQ(Run("wait 0.5"), ScriptRunner::State::Finished);
    // Half a second at 60 frames a second is 30 frames.
    EXPECT_EQ(frames, 30);
    frames = 0;
    EXPECT_EQ(Run("wait 2.5\nframes 3\nframes 0\nwait 0"), ScriptRunner::State::Finished);
    // 2.5 seconds take 150 frames and the next step 3, while frames 0 and wait 0 take none: 153 in
    // all.
    EXPECT_EQ(frames, 153);
}

TEST_F(ScriptRunnerTest, LoadsScenesAndFindsKeptObjects) {
    engine::Node& kept = scene().CreateNode("Services");
    kept.CreateChild("Ads");
    // Without this call the node would go away with its scene and the check for Services/Ads after
    // the load would fail.
    engine::KeepAcrossScenes(kept);
    // The script is meant to fail at its fifth line, which shows that the four before it passed.
    // The old menu is gone after the load, and a missing object does not count as inactive.
    EXPECT_EQ(Run("load Other\nexpect scene Other\nexpect active OtherRoot\nexpect active Services/Ads\n"
                  "expect inactive Canvas/Menu"),
              ScriptRunner::State::Failed);
    EXPECT_EQ(runner.failure(), "script:5: expect inactive: no object at Canvas/Menu");
}

TEST_F(ScriptRunnerTest, ExtraStepsPlugIn) {
    int held = 0;
    bool released = false;
    // The two leading numbers match the arguments a step takes, one for hold and none for check.
    // The callbacks capture the test's locals by reference, which is sound because Run returns
    // before those go out of scope.
    runner.AddStep("hold", ScriptRunner::Step{1, 1, "hold FRAMES", [&](const engine::ScriptLine& line) {
                                                  int count = 0;
                                                  engine::BuiltInSteps::ParseInt(line.args[0], count);
                                                  // The step lasts count frames and then calls the
                                                  // function given here. An empty string means
                                                  // success; any other text, as in the check step,
                                                  // becomes the failure message.
                                                  StepOutcome outcome = StepOutcome::Frames(count, [&] {
                                                      released = true;
                                                      return std::string();
                                                  });
                                                  // This runs once for each frame the step lasts, so
                                                  // hold 4 must leave held at 4.
                                                  outcome.eachFrame = [&] { ++held; };
                                                  return outcome;
                                              }});
    runner.AddStep("check", ScriptRunner::Step{0, 0, "check", [](const engine::ScriptLine&) {
                                                   return StepOutcome::Frames(
                                                       2, [] { return std::string("gone wrong"); });
                                               }});
    EXPECT_EQ(Run("hold 4\n\ncheck\nframes 1"), ScriptRunner::State::Failed);
    EXPECT_EQ(held, 4);
    EXPECT_TRUE(released);
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(runner.failure(), "script:3: gone wrong");
}

TEST_F(ScriptRunnerTest, DumpListsTheActiveTreeWithItsTexts) {
    const std::string dump = engine::BuiltInSteps::DumpTree();
    EXPECT_NE(dump.find("scene Test\n"), std::string::npos);
    // The leading blanks and the newline are part of the match, so the title's depth below Canvas
    // and Menu is checked along with its text.
    EXPECT_NE(dump.find("      Title \"Sniper\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Locked [not interactable]"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("Level"), std::string::npos) << "inactive objects are left out:\n" << dump;
}

}  // namespace

namespace {

// A hide takes effect in the gap it runs in: the next step already sees the object gone,
// with no frame between them to move anything else.
TEST_F(ScriptRunnerTest, HideTakesAnObjectOutAtOnce) {
    EXPECT_EQ(Run("hide Canvas/Menu/Shop\nexpect inactive Canvas/Menu/Shop\nexpect active Canvas/Menu/Play"),
              ScriptRunner::State::Finished)
        << runner.failure();
    // Three steps have run and no frame was needed, so the two checks saw the hide in the same
    // gap.
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(Run("hide Canvas/Menu/Nowhere"), ScriptRunner::State::Failed);
    EXPECT_EQ(runner.failure(), "script:1: no object at Canvas/Menu/Nowhere");
}

// A script is a plain file of a sane size: a device never ends and a pipe may never answer, so
// either would grow or hang the run before its first step.
TEST_F(ScriptRunnerTest, OnlyAPlainFileUpToTheCapIsReadAsAScript) {
    // A folder of its own: other runs of this test on the machine must not share it.
    std::string pattern = (std::filesystem::temp_directory_path() / "sniper-script-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X characters in place, so it needs the
    // string's own buffer, and pattern is the actual path only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path pipe = folder / "pipe.txt";
    // Opening a pipe to read normally blocks until someone opens it to write, and nobody does
    // here. The loader has to find out what the path is before it makes such an open.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path huge = folder / "huge.txt";
    // The comment alone fills the cap and the rest adds 10 bytes, so the file is just over it. The
    // temporary stream is closed at the end of the statement, which puts the bytes on disk before
    // the file is loaded.
    std::ofstream(huge) << std::string(ScriptRunner::kMaxScriptBytes, '#') << "\nframes 1\n";
    const std::filesystem::path fits = folder / "fits.txt";
    {
        // The enclosing block closes this stream, so the file is complete before the loop below
        // reads it.
        std::ofstream out(fits);
        const std::string comment = "# " + std::string(1021, 'x') + "\n";  // 1 kB a line
        // A line has 2 + 1021 + 1 = 1024 bytes. Writing one line fewer than fit under the cap
        // leaves at least 1024 bytes free, enough for the 9 of the last step.
        for (size_t i = 0; i + 1 < ScriptRunner::kMaxScriptBytes / comment.size(); ++i) {
            out << comment;
        }
        out << "frames 1\n";
    }
    struct Case {
        std::string path;
        std::string failure;  // empty: loads
    };
    for (const Case& c :
         {Case{"/dev/zero", "is not a plain file"}, Case{"/dev/urandom", "is not a plain file"},
          Case{pipe.string(), "is not a plain file"}, Case{folder.string(), "is not a plain file"},
          Case{huge.string(), "is larger than 1 MB"}, Case{fits.string(), ""}}) {
        SCOPED_TRACE(c.path);
        // This local runner hides the fixture's member, so no path is judged with state left from
        // the one before it.
        ScriptRunner runner;
        const std::string failure = runner.LoadFile(c.path);
        if (c.failure.empty()) {
            EXPECT_EQ(failure, "");
            EXPECT_TRUE(runner.loaded());
        } else {
            EXPECT_NE(failure.find("script:0: " + c.path + " " + c.failure), std::string::npos) << failure;
            EXPECT_EQ(runner.state(), ScriptRunner::State::Failed);
        }
    }
    ScriptRunner missing;
    EXPECT_EQ(missing.LoadFile((folder / "none.txt").string()),
              "script:0: cannot open " + (folder / "none.txt").string());
    // The folder holds a pipe and a large file, so it is removed with its contents once no runner
    // needs it.
    std::filesystem::remove_all(folder);
}

}  // namespace
