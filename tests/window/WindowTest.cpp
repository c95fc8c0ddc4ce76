// The real game in a real window: the binary runs under Xvfb (with Mesa's software
// GL) through automation scripts that take screenshots, and the pictures are checked.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <nlohmann/json.hpp>

#include "missions/MissionCatalog.h"
#include "platform/app/desktop/SdlWindow.h"

namespace {

namespace fs = std::filesystem;

struct Png {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    static Png Load(const fs::path& path) {
        Png png;
        int channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &png.width, &png.height, &channels, 4);
        if (pixels) {
            png.rgba.assign(pixels, pixels + size_t(png.width) * size_t(png.height) * 4);
            stbi_image_free(pixels);
        }
        return png;
    }
    // Variance of the brightness over the picture (0..1 squared): a blank or one-colour
    // frame is near 0, a drawn scene or menu well above.
    double BrightnessVariance() const {
        double sum = 0, squares = 0;
        const size_t count = rgba.size() / 4;
        for (size_t i = 0; i < count; ++i) {
            const double v = (rgba[i * 4] + rgba[i * 4 + 1] + rgba[i * 4 + 2]) / (3.0 * 255.0);
            sum += v;
            squares += v * v;
        }
        const double mean = sum / double(count);
        return squares / double(count) - mean * mean;
    }
    // How much warmer than blue the picture is on average (red minus blue, 0..1).
    double Warmth() const {
        double sum = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            sum += (int(rgba[i]) - int(rgba[i + 2])) / 255.0;
        }
        return sum / double(rgba.size() / 4);
    }
    double Difference(const Png& other) const {
        double sum = 0;
        for (size_t i = 0; i < rgba.size() && i < other.rgba.size(); ++i) {
            sum += std::abs(int(rgba[i]) - int(other.rgba[i]));
        }
        return sum / double(rgba.size()) / 255.0;
    }
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* binary = std::getenv("SNIPER_BINARY");
        ASSERT_NE(binary, nullptr) << "SNIPER_BINARY names the game binary (CTest sets it)";
        binary_ = binary;
        ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
            << "xvfb-run is missing: run scripts/install-deps (Debian packages xvfb, xauth)";
        // One folder per run and test (parameterised names hold a '/'), so runs side by side never meet.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("sniper-window-" + std::to_string(getpid()) + "-" + test);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "profile");
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(dir_);
        }
    }

    // Runs the script in a window of the given size; returns the exit status and keeps the output in log.
    // `environment` ("NAME=value ...") is set for the game alone.
    // `options` are more of the game's command line (a phone's --pixels-per-point).
    int RunScript(const std::string& script, int width = 1280, int height = 720,
                  const std::string& environment = "", const std::string& options = "") {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        // Tests run side by side, here and in other checkouts on the same machine: each starts its
        // search for a free display at its own number, and xvfb-run moves on from a taken one.
        const std::string display = std::to_string(100 + getpid() % 800);
        const std::string command =
            "cd '" + dir_.string() + "' && " + environment + " xvfb-run -n " + display + " -a" +
            " -s '-screen 0 " + size + "x24' '" + binary_ + "' --width " + std::to_string(width) +
            " --height " + std::to_string(height) + " " + options + " --profile '" +
            (dir_ / "profile").string() + "' --script '" + file.string() + "' > log.txt 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(dir_ / "log.txt");
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Png Shot(const std::string& name, int width = 1280, int height = 720) {
        Png png = Png::Load(dir_ / name);
        EXPECT_EQ(png.width, width) << name;
        EXPECT_EQ(png.height, height) << name;
        return png;
    }

    std::string binary_;
    fs::path dir_;
    std::string log;
};

// Pictures kept when a test fails, in the folder the message names.
constexpr double kDrawn = 0.002;

TEST_F(WindowTest, StartsUpToTheMainMenu) {
    ASSERT_EQ(RunScript("screenshot startup.png\n"
                        "wait 4.5\n"
                        "expect scene Menus\n"
                        "screenshot menu.png\n"),
              0)
        << log;
    EXPECT_GT(Shot("startup.png").BrightnessVariance(), kDrawn) << "the loading screen shows; see " << dir_;
    const Png menu = Shot("menu.png");
    EXPECT_GT(menu.BrightnessVariance(), kDrawn) << "the main menu shows; see " << dir_;
}

TEST_F(WindowTest, PlaysIntoMissionOne) {
    ASSERT_EQ(RunScript("wait 4.5\n"
                        "expect scene Menus\n"
                        "set-pref int CurrentLevelOfStoryOne 0\n"
                        "load StoryOne_Levels\n"
                        "wait 2\n"
                        "expect scene StoryOne_Levels\n"
                        "screenshot briefing.png\n"
                        "wait 2\n"
                        "click \"OK\"\n"
                        "wait 1\n"
                        "screenshot mission.png\n"),
              0)
        << log;
    const Png briefing = Shot("briefing.png");
    const Png mission = Shot("mission.png");
    EXPECT_GT(briefing.BrightnessVariance(), kDrawn) << "see " << dir_;
    EXPECT_GT(mission.BrightnessVariance(), kDrawn) << "see " << dir_;
    EXPECT_GT(mission.Difference(briefing), 0.01) << "the briefing closed on OK; see " << dir_;
}

// The main menu's settings change the picture of the next mission at once, and the same choices
// come back at the next launch: the colour effect warms the picture, high quality sharpens it.
TEST_F(WindowTest, TheColourEffectAndQualityChangeThePictureAtOnceAndAtLaunch) {
    const std::string toMission =
        "set-pref int Map 1\n"
        "set-pref int CurrentLevelOfStoryOne 0\n"
        "load StoryOne_Levels\n"
        "wait 3\n"
        "click \"OK\"\n"
        // Breath held: the view stands still, so only the settings change the picture.
        "press \"Left Shift\"\n"
        "wait 1.5\n";
    const std::string toSettings =
        "release \"Left Shift\"\n"
        "load Menus\n"
        "wait 1\n"
        "tap Canvas/MainMenu/Settings\n";
    const std::string closeSettings = "tap Canvas/SettingsPanel/Window/Close\n";
    ASSERT_EQ(RunScript("seed 7\nwait 4.5\n" + toMission +
                        "screenshot plain.png\nframes 1\nscreenshot again.png\n" + toSettings +
                        "tap Canvas/SettingsPanel/Window/Switches/Colour\n" + closeSettings + toMission +
                        "screenshot graded.png\n" + toSettings +
                        "tap Canvas/SettingsPanel/Window/Switches/Colour\n"
                        "tap Canvas/SettingsPanel/Window/Quality/High\n" +
                        closeSettings + toMission + "screenshot sharp.png\n" + toSettings +
                        "tap Canvas/SettingsPanel/Window/Switches/Colour\n" + closeSettings),
              0)
        << log;
    ASSERT_EQ(RunScript("seed 7\nwait 4.5\n" + toMission + "screenshot relaunched.png\n"), 0) << log;
    const Png plain = Shot("plain.png");
    const Png again = Shot("again.png");
    const Png graded = Shot("graded.png");
    const Png sharp = Shot("sharp.png");
    const Png relaunched = Shot("relaunched.png");
    // What walkers alone change in one frame, with the view held still: the floor for a real change.
    // One frame, not a fixed wait: on a busy machine a wait spans more of the walkers' movement.
    const double still = again.Difference(plain);
    EXPECT_GT(graded.Warmth(), plain.Warmth() + 0.02) << "the colour effect shows at once; see " << dir_;
    EXPECT_LT(std::abs(sharp.Warmth() - plain.Warmth()), 0.01) << "and goes at once; see " << dir_;
    EXPECT_GT(sharp.Difference(plain), 5 * still + 0.0003)
        << "high quality (shadows, smoother edges) shows at once; see " << dir_;
    EXPECT_GT(relaunched.Warmth(), plain.Warmth() + 0.02) << "the colour effect is back; see " << dir_;
    EXPECT_GT(relaunched.Difference(graded), 5 * still + 0.0003) << "and high quality too; see " << dir_;
}

// ---- what is heard ----

// The loudest sample the mixer wrote to SDL's disk audio driver's file (16-bit stereo).
int LoudestSample(const fs::path& recording) {
    std::ifstream in(recording, std::ios::binary);
    int loudest = 0;
    int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    return loudest;
}

// With music off and "Sound effects" off a mission is silence in the mixed output: the briefing's
// typing, the OK click, the shot, its strike and the bolt included. With effects on the same play is
// loud, so the recording is known to hear them.
TEST_F(WindowTest, SoundEffectsOffIsSilenceInTheMixedOutput) {
    const std::string play =
        // Marked as launched before, so start-up keeps the switches set here.
        "set-pref int FirstRun 1\n"
        "set-pref int AmbientMusic 0\n"
        "wait 4\n"
        "set-pref int Map 1\n"
        "set-pref int CurrentLevelOfStoryOne 0\n"
        "load StoryOne_Levels\n"
        "wait 3\n"
        "click \"OK\"\n"
        "wait 1.5\n"
        "aim Levels/Mission1/Place/HouseNext\n"
        "press Fire1\n"
        "frames 2\n"
        "release Fire1\n"
        "wait 2.5\n";
    struct Case {
        const char* what;
        int effects;
        bool silent;
    };
    for (const Case& c : {Case{"effects off", 0, true}, Case{"effects on", 3, false}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "profile");
        fs::create_directories(dir_ / "profile");
        const fs::path recording = dir_ / (std::string(c.what) + ".raw");
        fs::remove(recording);
        ASSERT_EQ(RunScript("set-pref int AmbientSound " + std::to_string(c.effects) + "\n" + play, 1280, 720,
                            "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + recording.string() + "'"),
                  0)
            << log;
        ASSERT_GT(fs::file_size(recording), 100000u) << "the mixer wrote the whole run";
        if (c.silent) {
            EXPECT_EQ(LoudestSample(recording), 0) << "see " << recording;
        } else {
            EXPECT_GT(LoudestSample(recording), 1000) << "see " << recording;
        }
    }
}

// ---- the pictures of docs/screens ----

// Every screen of the game and one mission of each kind, as three runs of the game: the menus and
// a won mission; a mission's scope, pause and failure; the kinds of mission. Each step list names
// the pictures it takes, in order.
struct Tour {
    std::string script;
    std::vector<std::string> shots;
};

std::vector<Tour> DocsTours() {
    std::vector<Tour> tours;
    tours.push_back(
        {"set-pref int Cash 2500\n"
         "screenshot 01-loading.png\n"
         "wait 4.5\n"
         "expect scene Menus\n"
         "wait 0.5\n"
         "screenshot 02-main-menu.png\n"
         "click \"Settings\"\n"
         "wait 0.3\n"
         "screenshot 03-settings.png\n"
         "tap Canvas/SettingsPanel/Window/Close\n"
         "tap Canvas/MainMenu/TopBar/Name\n"
         "wait 3\n"
         "screenshot 04-name.png\n"
         "tap Canvas/NamePanel/Window/Close\n"
         "click \"Privacy\"\n"
         "wait 0.3\n"
         "screenshot 05-privacy.png\n"
         "tap Canvas/PrivacyPanel/Window/Close\n"
         "click \"SNIPERS\"\n"
         "wait 1\n"
         "screenshot 06-shop.png\n"
         "tap Canvas/GearSelection/Next\n"
         "tap Canvas/GearSelection/Buy\n"
         "tap Canvas/GearSelection/ConfirmBuy/Window/Buy\n"
         "tap Canvas/GearSelection/Select\n"
         "wait 0.5\n"
         "screenshot 06b-shop-rifle-selected.png\n"
         // The mission below is played with the first rifle, as a new player has it.
         "tap Canvas/GearSelection/Previous\n"
         "tap Canvas/GearSelection/Select\n"
         "tap Canvas/GearSelection/Back\n"
         "wait 0.3\n"
         "set-pref int Map 1\n"
         "set-pref int LevelsOfStory_One 1\n"
         "click \"PLAY\"\n"
         "wait 0.5\n"
         "screenshot 07-mission-selection.png\n"
         "tap Canvas/LevelSelection/Pages/Page1/Mission1\n"
         // Long enough for the briefing to be typed well past what 07 shows, even where a busy
         // machine's slow frames hold the game's clock back.
         "wait 4\n"
         "screenshot 08-mission-panel.png\n"
         "tap Canvas/LevelSelection/Play\n"
         "frames 2\n"
         "screenshot 09-mission-loading.png\n"
         "wait 4\n"
         "expect scene StoryOne_Levels\n"
         "screenshot 10-briefing.png\n"
         "click \"OK\"\n"
         "wait 0.3\n"
         "screenshot 11-play.png\n"
         // The target walks off toward his car soon after the briefing: shoot early.
         "press \"Left Shift\"\n"
         "wait 1.3\n"
         "aim Levels/Mission1/Characters/Target/Hips/Spine/Head 0.0\n"
         "press Fire1\n"
         "frames 2\n"
         "release Fire1\n"
         "release \"Left Shift\"\n"
         "frames 6\n"
         "screenshot 12-bullet-camera.png\n"
         "wait 12\n"
         "expect active Canvas/LevelCompleted\n"
         "screenshot 13-mission-complete.png\n",
         {"01-loading", "02-main-menu", "03-settings", "04-name", "05-privacy", "06-shop",
          "06b-shop-rifle-selected", "07-mission-selection", "08-mission-panel", "09-mission-loading",
          "10-briefing", "11-play", "12-bullet-camera", "13-mission-complete"}});
    tours.push_back(
        {"wait 4\n"
         "set-pref int Map 1\n"
         "set-pref int CurrentLevelOfStoryOne 0\n"
         "load StoryOne_Levels\n"
         "wait 3\n"
         "click \"OK\"\n"
         "wait 1\n"
         "slider Canvas/Gameplay/Controls/Zoom 4\n"
         "wait 0.5\n"
         "aim Levels/Mission1/Characters/Target/Hips/Spine/Head 0.0\n"
         "screenshot 14-scope.png\n"
         // A session's first two minutes bring no advert: the pause menu comes up at once.
         "tap Canvas/PauseButton\n"
         "wait 0.3\n"
         "screenshot 15-pause.png\n"
         "click \"Resume\"\n"
         // Held breath shows on its button; then a leg shot that does not kill: the play screen
         // answers it once the bullet camera is skipped.
         "press \"Left Shift\"\n"
         "wait 1.3\n"
         "aim Levels/Mission1/Characters/Target/Hips/LegL 0.0\n"
         "screenshot 25-held-breath.png\n"
         "press Fire1\n"
         "frames 2\n"
         "release Fire1\n"
         "release \"Left Shift\"\n"
         "wait 1\n"
         "tap BulletCameraCanvas/SkipShot\n"
         "frames 3\n"
         "screenshot 23-hit-answer.png\n"
         // A shot into the house next door says it missed, its dust hangs on the wall, and it sends
         // the target running to his car.
         "wait 1\n"
         "aim Levels/Mission1/Place/HouseNext\n"
         "press Fire1\n"
         "frames 2\n"
         "release Fire1\n"
         "wait 0.6\n"
         "screenshot 24-miss.png\n"
         "slider Canvas/Gameplay/Controls/Zoom 10\n"
         "wait 12\n"
         "expect active Canvas/LevelFailed\n"
         "screenshot 16-mission-failed.png\n",
         {"14-scope", "15-pause", "25-held-breath", "23-hit-answer", "24-miss", "16-mission-failed"}});
    // One of each kind: a hostage to save, police to back up, a crosswind over water, dusk, night and rain.
    const std::pair<int, const char*> kinds[] = {{2, "17-kind-hostage"},       {6, "18-kind-police"},
                                                 {14, "19-kind-windy-bridge"}, {10, "20-kind-dusk"},
                                                 {12, "21-kind-night"},        {20, "22-kind-rain"}};
    Tour missions{"wait 4\nset-pref int Map 1\n", {}};
    for (const auto& [number, name] : kinds) {
        missions.script += "set-pref int CurrentLevelOfStoryOne " + std::to_string(number - 1) +
                           "\nload StoryOne_Levels\nwait 3\nclick \"OK\"\nwait 1.5\nscreenshot " +
                           std::string(name) + ".png\n";
        missions.shots.push_back(name);
    }
    // The hostage shot: a warning in the failure colour, and no slow-motion show of it.
    missions.script +=
        "set-pref int CurrentLevelOfStoryOne 1\nload StoryOne_Levels\nwait 3\nclick \"OK\"\n"
        "slider Canvas/Gameplay/Controls/Zoom 6\npress \"Left Shift\"\nwait 1.6\n"
        "aim Levels/Mission2/Characters/Hostage/Hips/Spine/Head 0.0\npress Fire1\nframes 2\nrelease Fire1\n"
        "wait 0.6\nscreenshot 26-hostage-hit.png\n";
    missions.shots.push_back("26-hostage-hit");
    tours.push_back(std::move(missions));
    return tours;
}

struct DocsSize {
    int width, height;
    float pixelsPerPoint = 0.0f;  // over 0: a phone's screen, named by its size in points
    std::string Name() const {
        return pixelsPerPoint > 0.0f ? "phone-" + std::to_string(int(float(width) / pixelsPerPoint)) + "x" +
                                           std::to_string(int(float(height) / pixelsPerPoint))
                                     : std::to_string(width) + "x" + std::to_string(height);
    }
    std::string Options() const {
        return pixelsPerPoint > 0.0f ? "--pixels-per-point " + std::to_string(pixelsPerPoint) : "";
    }
};

class DocsScreens : public WindowTest, public ::testing::WithParamInterface<DocsSize> {};

// Takes every picture of docs/screens at one size and checks each is drawn and unlike the others.
// With SNIPER_DOCS_SCREENS set to the repository's docs/screens folder, the pictures are kept there.
TEST_P(DocsScreens, TakesEveryScreenDrawnAndDistinct) {
    const int width = GetParam().width, height = GetParam().height;
    const std::string size = GetParam().Name();
    std::vector<std::pair<std::string, Png>> pictures;
    for (const Tour& tour : DocsTours()) {
        fs::remove_all(dir_ / "profile");
        fs::create_directories(dir_ / "profile");
        ASSERT_EQ(RunScript(tour.script, width, height, "", GetParam().Options()), 0) << log;
        for (const std::string& name : tour.shots) {
            Png png = Shot(name + ".png", width, height);
            EXPECT_GT(png.BrightnessVariance(), kDrawn) << name << " is blank; see " << dir_;
            pictures.emplace_back(name, std::move(png));
        }
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_GT(pictures[i].second.Difference(pictures[j].second), 0.004)
                << pictures[i].first << " and " << pictures[j].first << " look the same; see " << dir_;
        }
    }
    if (const char* keep = std::getenv("SNIPER_DOCS_SCREENS"); keep && !HasFailure()) {
        const fs::path into = fs::path(keep) / size;
        fs::create_directories(into);
        for (const auto& [name, png] : pictures) {
            fs::copy_file(dir_ / (name + ".png"), into / (name + ".png"),
                          fs::copy_options::overwrite_existing);
        }
    }
}

// The two desktop shapes, and an 844x390 phone at two pixels a point, as the browser draws it.
INSTANTIATE_TEST_SUITE_P(Phones, DocsScreens,
                         ::testing::Values(DocsSize{1280, 720}, DocsSize{2400, 1080},
                                           DocsSize{1688, 780, 2.0f}),
                         [](const auto& info) {
                             std::string name = info.param.Name();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Every mission opens on its scene, not on its target: each target is on screen, even on the narrowest
// shape, and at least 10 degrees from the crosshair, so the player has to find him.
TEST_F(WindowTest, EveryMissionOpensFacingItsSceneWithTheTargetsOffCentre) {
    std::ifstream file(std::string(SNIPER_SOURCE_DIR) + "/data/missions.json");
    const nlohmann::json missions = nlohmann::json::parse(file)["missions"];
    std::string script = "wait 4\nset-pref int Map 1\n";
    int framed = 0;
    for (size_t i = 0; i < missions.size(); ++i) {
        const std::string mission = "Levels/Mission" + std::to_string(missions[i]["number"].get<int>());
        script += "set-pref int CurrentLevelOfStoryOne " + std::to_string(i) +
                  "\nload StoryOne_Levels\nwait 1.5\nclick \"OK\"\nframes 3\n";
        for (const auto& character : missions[i]["characters"]) {
            const std::string role = character.value("role", "");
            if (role != "target" && role != "gunman") {
                continue;
            }
            const std::string name = character["name"].get<std::string>();
            const std::string path =
                character.contains("ride")
                    ? mission + "/Vehicles/" + character["ride"].get<std::string>() + "/" + name
                    : mission + "/Characters/" + name;
            script += "framed " + path + "/Hips 10\n";
            ++framed;
        }
    }
    EXPECT_GE(framed, 20);
    EXPECT_EQ(RunScript(script, 1024, 768), 0) << log;
}

TEST_F(WindowTest, TheScopeViewDiffersFromTheOpenView) {
    ASSERT_EQ(RunScript("wait 4.5\n"
                        "set-pref int CurrentLevelOfStoryOne 0\n"
                        "load StoryOne_Levels\n"
                        "wait 3\n"
                        "click \"OK\"\n"
                        "wait 1\n"
                        "screenshot open.png\n"
                        "slider Canvas/Gameplay/Controls/Zoom 7\n"
                        "wait 1.5\n"
                        "screenshot scoped.png\n"),
              0)
        << log;
    const Png open = Shot("open.png");
    const Png scoped = Shot("scoped.png");
    EXPECT_GT(scoped.BrightnessVariance(), kDrawn) << "see " << dir_;
    EXPECT_GT(scoped.Difference(open), 0.05) << "zooming in changes the view; see " << dir_;
    // Left of the round lens the scope's frame is black; the open view shows the world there.
    const auto brightness = [](const Png& png, int x, int y) {
        const unsigned char* p = &png.rgba[(size_t(y) * size_t(png.width) + size_t(x)) * 4];
        return (p[0] + p[1] + p[2]) / (3.0 * 255.0);
    };
    EXPECT_LT(brightness(scoped, 220, 350), 0.05) << "see " << dir_;
    EXPECT_GT(brightness(open, 220, 350), 0.2) << "see " << dir_;
}

// ---- the twenty places ----

// The picture at a coarse grain (box-averaged cells), so two places compare by what they show,
// not by a swaying pixel or two.
std::vector<double> DownScaled(const Png& png, int columns, int rows) {
    std::vector<double> cells(size_t(columns) * size_t(rows) * 3, 0.0);
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const size_t cell =
                (size_t(y * rows / png.height) * size_t(columns) + size_t(x * columns / png.width)) * 3;
            const unsigned char* p = &png.rgba[(size_t(y) * size_t(png.width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) {
                cells[cell + size_t(c)] += p[c] / 255.0;
            }
        }
    }
    const double share = double(columns) * double(rows) / (double(png.width) * double(png.height));
    for (double& v : cells) {
        v *= share;
    }
    return cells;
}

double MeanAbsoluteDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / double(std::max<size_t>(a.size(), 1));
}

double Luma(const unsigned char* p) {
    return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
}

// What a target looks like against what is around him: the pixels the target covers (where the
// picture changes when he is hidden) against those within a few pixels of him. The reticle is
// drawn over him either way, so its red lines are left out of what is around him.
struct TargetContrast {
    int pixels = 0;
    double target = 0.0, around = 0.0;
    double difference() const { return std::abs(target - around); }
};

TargetContrast ContrastOf(const Png& with, const Png& without) {
    const int w = with.width, h = with.height;
    std::vector<char> mask(size_t(w) * size_t(h), 0);
    const auto at = [&](const Png& png, int x, int y) {
        return &png.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    };
    const auto onReticle = [&](int x, int y) {
        const unsigned char* p = at(with, x, y);
        return p[0] > p[1] + 60 && p[0] > p[2] + 60;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char *a = at(with, x, y), *b = at(without, x, y);
            const int change = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            mask[size_t(y) * size_t(w) + size_t(x)] = change > 24 && !onReticle(x, y);
        }
    }
    TargetContrast out;
    int around = 0;
    constexpr int kReach = 5;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (onReticle(x, y)) {
                continue;
            }
            if (mask[size_t(y) * size_t(w) + size_t(x)]) {
                out.target += Luma(at(with, x, y));
                ++out.pixels;
                continue;
            }
            bool near = false;
            for (int dy = -kReach; dy <= kReach && !near; ++dy) {
                for (int dx = -kReach; dx <= kReach && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near =
                        nx >= 0 && ny >= 0 && nx < w && ny < h && mask[size_t(ny) * size_t(w) + size_t(nx)];
                }
            }
            if (near) {
                out.around += Luma(at(with, x, y));
                ++around;
            }
        }
    }
    out.target /= std::max(out.pixels, 1);
    out.around /= std::max(around, 1);
    return out;
}

// The one a player is sent for: the first target or gunman on foot.
std::string AimedCharacter(const MissionEntry& entry) {
    for (const CharacterEntry& character : entry.characters) {
        const bool aimed = character.role == MissionRole::Target || character.role == MissionRole::Gunman;
        if (aimed && !character.ride) {
            return character.name;
        }
    }
    return entry.characters.empty() ? "" : entry.characters.front().name;
}

// Two opening views closer than this (mean absolute difference of 64x36 cells, 0..1 per channel)
// read as the same place at a glance; with their landmarks and colours of their own the twenty
// places measure 0.064 and more apart, the play screen's controls and the sky they share included.
constexpr double kDistinctPlaces = 0.06;
// What "readable at night" asks of a target at full zoom, in luma (0..1).
constexpr double kNightContrast = 0.2;

// Every mission, just after OK: the opening view draws at least 40 renderers, the scope at full
// zoom on the target at least 15, no two missions open on the same picture, and a night target
// stands out from what is around him. With SNIPER_DOCS_SCREENS set, the twenty views and a
// contact sheet are kept in its places/ folder.
TEST_F(WindowTest, EveryMissionOpensOnAPlaceOfItsOwn) {
    const auto catalog = MissionCatalog::Shipped();
    std::string script = "wait 4\nset-pref int Map 1\n";
    std::vector<int> nights;
    for (const MissionEntry& entry : catalog->missions) {
        const std::string n = std::to_string(entry.number);
        const std::string who = "Levels/Mission" + n + "/Characters/" + AimedCharacter(entry);
        script +=
            "set-pref int CurrentLevelOfStoryOne " + std::to_string(entry.number - 1) +
            "\nload StoryOne_Levels\nwait 3\nclick \"OK\"\nwait 1\nscreenshot open-" + n +
            ".png\ndrawn 40\nslider Canvas/Gameplay/Controls/Zoom 1\npress \"Left Shift\"\nwait 1.2\naim " +
            who + "/Hips/Spine\nframes 1\ndrawn 15\n";
        if (entry.environment.sky == "night") {
            nights.push_back(entry.number);
            // Held 0.6 m low, so his chest stands clear of the reticle's dot and drop marks.
            script += "aim " + who + "/Hips/Spine -0.6\nframes 1\nscreenshot night-" + n + ".png\nhide " +
                      who + "\nscreenshot night-" + n + "-bare.png\n";
        }
        script += "release \"Left Shift\"\n";
    }
    ASSERT_EQ(RunScript(script), 0) << log;

    std::vector<std::vector<double>> views;
    for (const MissionEntry& entry : catalog->missions) {
        views.push_back(DownScaled(Shot("open-" + std::to_string(entry.number) + ".png"), 64, 36));
    }
    double closest = 1.0;
    for (size_t i = 0; i < views.size(); ++i) {
        for (size_t j = i + 1; j < views.size(); ++j) {
            const double difference = MeanAbsoluteDifference(views[i], views[j]);
            closest = std::min(closest, difference);
            EXPECT_GE(difference, kDistinctPlaces)
                << "missions " << i + 1 << " and " << j + 1 << " open on the same picture; see " << dir_;
        }
    }
    std::cout << "closest pair of opening views: " << closest << "\n";
    for (int n : nights) {
        const std::string name = "night-" + std::to_string(n);
        const TargetContrast contrast = ContrastOf(Shot(name + ".png"), Shot(name + "-bare.png"));
        std::cout << "mission " << n << " at night: target " << contrast.target << " around "
                  << contrast.around << " over " << contrast.pixels << " pixels\n";
        EXPECT_GT(contrast.pixels, 4) << "the target of mission " << n << " shows in the scope; see " << dir_;
        EXPECT_GE(contrast.difference(), kNightContrast) << "mission " << n << "; see " << dir_;
    }

    if (const char* keep = std::getenv("SNIPER_DOCS_SCREENS"); keep && !HasFailure()) {
        const fs::path into = fs::path(keep) / "places";
        fs::create_directories(into);
        constexpr int kColumns = 5, kCell = 4;  // the sheet: 256x144 per view
        const glm::ivec2 cell{1280 / kCell, 720 / kCell};
        const int rows = (int(views.size()) + kColumns - 1) / kColumns;
        std::vector<unsigned char> sheet(size_t(cell.x * kColumns) * size_t(cell.y * rows) * 4, 255);
        for (size_t k = 0; k < catalog->missions.size(); ++k) {
            char file[32];
            std::snprintf(file, sizeof file, "mission-%02d.png", catalog->missions[k].number);
            fs::copy_file(dir_ / ("open-" + std::to_string(catalog->missions[k].number) + ".png"),
                          into / file, fs::copy_options::overwrite_existing);
            const Png png = Png::Load(into / file);
            const glm::ivec2 origin{int(k % kColumns) * cell.x, int(k / kColumns) * cell.y};
            for (int y = 0; y < cell.y; ++y) {
                for (int x = 0; x < cell.x; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        int sum = 0;
                        for (int dy = 0; dy < kCell; ++dy) {
                            for (int dx = 0; dx < kCell; ++dx) {
                                sum += png.rgba[(size_t(y * kCell + dy) * size_t(png.width) +
                                                 size_t(x * kCell + dx)) *
                                                    4 +
                                                size_t(c)];
                            }
                        }
                        sheet[(size_t(origin.y + y) * size_t(cell.x * kColumns) + size_t(origin.x + x)) * 4 +
                              size_t(c)] = static_cast<unsigned char>(sum / (kCell * kCell));
                    }
                }
            }
        }
        EXPECT_EQ(engine::SdlWindow::WritePng((into / "contact-sheet.png").string(),
                                              {cell.x * kColumns, cell.y * rows}, sheet),
                  "");
    }
}

}  // namespace
