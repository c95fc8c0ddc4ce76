// The real game in a real window: the binary runs under Xvfb (with Mesa's software
// GL) through automation scripts that take screenshots, and the pictures are checked.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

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
        dir_ =
            fs::temp_directory_path() /
            ("sniper-window-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "profile");
    }
    void TearDown() override {
        if (!HasFailure()) {
            fs::remove_all(dir_);
        }
    }

    // Runs the script in the window; returns the exit status and keeps the output in log.
    int RunScript(const std::string& script) {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        const std::string command = "cd '" + dir_.string() + "' && xvfb-run -a -s '-screen 0 1280x720x24' '" +
                                    binary_ + "' --profile '" + (dir_ / "profile").string() + "' --script '" +
                                    file.string() + "' > log.txt 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(dir_ / "log.txt");
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Png Shot(const std::string& name) {
        Png png = Png::Load(dir_ / name);
        EXPECT_EQ(png.width, 1280) << name;
        EXPECT_EQ(png.height, 720) << name;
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

}  // namespace
