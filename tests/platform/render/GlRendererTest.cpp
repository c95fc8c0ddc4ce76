// The GL renderer drawing into a real (off-screen) window: SDL's offscreen video
// driver gives an EGL context on Mesa's software renderer, no display needed.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "platform/app/desktop/SdlWindow.h"
#include "platform/core/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/Environment.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteSet.h"
#include "platform/ui/UiHelpers.h"
#include "support/EngineFixture.h"

namespace {

using engine::Mesh;

struct Picture {
    glm::ivec2 size{0};
    std::vector<unsigned char> rgba;
    glm::vec3 At(int x, int y) const {
        const size_t i = (size_t(y) * size_t(size.x) + size_t(x)) * 4;
        return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    glm::vec3 AtShare(float x, float y) const {
        return At(int(x * float(size.x - 1)), int(y * float(size.y - 1)));
    }
    // Mean of |a - b| over every channel.
    float Difference(const Picture& other) const {
        double sum = 0;
        for (size_t i = 0; i < rgba.size(); ++i) {
            sum += std::abs(int(rgba[i]) - int(other.rgba[i]));
        }
        return float(sum / double(rgba.size()) / 255.0);
    }
    int CountReddish() const {
        int count = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const glm::vec3 c = At(x, y);
                count += c.x > c.y + 0.25f && c.x > c.z + 0.25f;
            }
        }
        return count;
    }
};

class GlRendererTest : public testing_support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        device = std::make_shared<engine::RecordingDevice>();
        engine::Device::Install(device);
        engine::AppOptions options;
        options.windowWidth = 640;
        options.windowHeight = 360;
        window = std::make_unique<engine::SdlWindow>();
        const std::string why = window->Create(options);
        ASSERT_EQ(why, "") << "the offscreen GL window is needed for these tests";
    }
    void TearDown() override {
        window.reset();
        EngineFixture::TearDown();
    }

    // Ground, a sun, and a camera at eye height looking along -Z.
    engine::Camera& BuildWorld(glm::vec3 sunDirection = {-0.3f, -0.8f, -0.5f}) {
        engine::Node& world = scene().CreateNode("World");
        world.AddComponent<engine::Environment>();
        auto& sun = world.CreateChild("Sun").AddComponent<engine::Light>();
        sun.direction = sunDirection;
        Add(world, "Ground", Mesh::Plane({400, 400}), {0.8f, 0.75f, 0.6f, 1}, {0, 0, 0});
        engine::Node& eye = scene().CreateNode("Eye");
        eye.SetPosition({0, 1.7f, 0});
        return eye.AddComponent<engine::Camera>();
    }
    engine::Node& Add(engine::Node& parent, const std::string& name, Mesh mesh, glm::vec4 color,
                      glm::vec3 at) {
        engine::Node& node = parent.CreateChild(name);
        node.SetPosition(at);
        node.AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)),
                                                engine::MakeMaterial(name, color));
        return node;
    }
    Picture Draw() {
        RunFrames(1);
        Picture picture;
        picture.size = window->Size();
        window->renderer().Render(picture.size);
        EXPECT_TRUE(window->renderer().ReadPixels(picture.size, picture.rgba));
        // SNIPER_RENDER_TEST_SHOTS=DIR keeps every picture, to look at what a test saw.
        if (const char* folder = std::getenv("SNIPER_RENDER_TEST_SHOTS")) {
            const auto* test = testing::UnitTest::GetInstance()->current_test_info();
            const std::string path =
                std::string(folder) + "/" + test->name() + "_" + std::to_string(shots_++) + ".png";
            engine::SdlWindow::WritePng(path, picture.size, picture.rgba);
        }
        return picture;
    }

    std::shared_ptr<engine::RecordingDevice> device;
    std::unique_ptr<engine::SdlWindow> window;
    int shots_ = 0;
};

TEST_F(GlRendererTest, DrawsLitMeshesUnderASkyGradient) {
    BuildWorld();
    Add(scene().CreateNode("Props"), "Box", Mesh::Box({1, 1, 1}), {0.9f, 0.1f, 0.1f, 1}, {0, 1.7f, -5});
    const Picture picture = Draw();
    const glm::vec3 centre = picture.AtShare(0.5f, 0.5f);
    EXPECT_GT(centre.x, centre.y + 0.3f) << "the red box is in the middle";
    const glm::vec3 top = picture.AtShare(0.5f, 0.02f), horizon = picture.AtShare(0.1f, 0.45f);
    EXPECT_GT(top.z, top.x) << "blue sky overhead";
    EXPECT_GT(horizon.x, top.x) << "warmer toward the horizon";
    const glm::vec3 ground = picture.AtShare(0.5f, 0.95f);
    EXPECT_GT(ground.x, 0.3f) << "the lit ground below";
}

// Meshes sharing a material are drawn in a run that sets it once: each mesh must still wear its
// own material, and only what the camera sees is drawn and counted.
TEST_F(GlRendererTest, EachMeshWearsItsMaterialAndOnlyWhatIsInViewIsDrawn) {
    BuildWorld();
    engine::Node& props = scene().CreateNode("Props");
    const auto red = engine::MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1});
    const auto green = engine::MakeMaterial("Green", {0.1f, 0.8f, 0.1f, 1});
    const auto box = std::make_shared<Mesh>(Mesh::Box({1, 1, 1}));
    auto place = [&](const char* name, glm::vec3 at, const engine::MaterialPtr& material) {
        engine::Node& node = props.CreateChild(name);
        node.SetPosition(at);
        node.AddComponent<engine::MeshRenderer>(box, material);
    };
    place("Left", {-2, 1.7f, -6}, red);
    place("Middle", {0, 1.7f, -6}, red);
    place("Right", {2, 1.7f, -6}, green);
    place("Behind", {0, 1.7f, 6}, green);
    const Picture picture = Draw();
    const glm::vec3 left = picture.AtShare(0.34f, 0.5f), middle = picture.AtShare(0.5f, 0.5f),
                    right = picture.AtShare(0.66f, 0.5f);
    EXPECT_GT(left.x, left.y + 0.3f);
    EXPECT_GT(middle.x, middle.y + 0.3f);
    EXPECT_GT(right.y, right.x + 0.3f);

    const engine::Renderer::Stats stats = window->renderer().stats();
    EXPECT_EQ(stats.meshRenderersAfterCulling, 4) << "the ground and three boxes; the one behind is culled";
    EXPECT_GE(stats.sceneTriangles, 3 * box->TriangleCount() + 2);
}

// Once the parts have stood still a while they are drawn merged, and the moving ones as one draw
// of many matrices: each at every quality, the picture is the one the parts drawn alone gave.
TEST_F(GlRendererTest, MergedDrawsLookLikeThePartsDrawnAlone) {
    BuildWorld();
    const glm::vec4 colours[] = {{0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.8f, 0.1f, 1}, {0.2f, 0.3f, 0.9f, 1}};
    engine::Node* shown = nullptr;
    for (const int quality : {0, 3}) {
        device->SetQualityLevel(quality);
        // New parts for each level, so that the first picture has every part drawn alone.
        if (shown) {
            shown->SetActive(false);
        }
        engine::Node& props = scene().CreateNode("Props" + std::to_string(quality));
        shown = &props;
        for (int i = 0; i < 6; ++i) {
            Add(props, "Crate" + std::to_string(i), Mesh::Box({0.8f, 0.8f, 0.8f}), colours[i % 3],
                {-2.5f + float(i), 0.4f, -7.0f})
                .SetRotation(glm::angleAxis(0.3f * float(i), glm::vec3(0, 1, 0)));
        }
        // A figure that sways every frame: its parts are merged as moving ones.
        engine::Node& figure = props.CreateChild("Figure");
        figure.SetPosition({0.5f, 0, -5});
        engine::Node& body = Add(figure, "Body", Mesh::Box({0.5f, 1.0f, 0.3f}), colours[0], {0.5f, 1.2f, -5});
        Add(body, "Head", Mesh::Sphere(0.2f), {0.9f, 0.7f, 0.5f, 1}, {0.5f, 1.95f, -5});
        Add(body, "Arm", Mesh::Box({0.15f, 0.7f, 0.15f}), colours[2], {0.85f, 1.2f, -5})
            .SetRotation(glm::angleAxis(0.4f, glm::vec3(0, 0, 1)));
        const glm::quat pose = figure.Rotation();
        const Picture alone = Draw();
        const int drawsAlone = window->renderer().stats().sceneDrawCalls;
        for (int frame = 0; frame < engine::DrawBatches::kSettleFrames + 5; ++frame) {
            figure.SetRotation(glm::angleAxis(frame % 2 ? -0.2f : 0.2f, glm::vec3(0, 1, 0)));
            Draw();
        }
        figure.SetRotation(pose);
        const Picture merged = Draw();
        // The ground and the sky, the crates in two neighbourhoods, the figure: five draws where
        // there were eleven (and the shadows' pass, which draws each part alone, the same).
        EXPECT_EQ(drawsAlone - window->renderer().stats().sceneDrawCalls, 6) << "quality " << quality;
        EXPECT_EQ(window->renderer().stats().meshRenderersAfterCulling, 10) << "quality " << quality;
        EXPECT_LT(merged.Difference(alone), 0.002f) << "quality " << quality;
    }
}

TEST_F(GlRendererTest, TheColourEffectGradesTheWholePicture) {
    BuildWorld();
    Add(scene().CreateNode("Props"), "Box", Mesh::Box({1, 1, 1}), {0.2f, 0.5f, 0.8f, 1}, {0, 1.7f, -5});
    const Picture plain = Draw();
    engine::RenderSettings::Current().colorGrading = true;
    const Picture graded = Draw();
    EXPECT_GT(graded.Difference(plain), 0.02f);
    // The vignette darkens the corners more than the middle.
    const float cornerDrop =
        glm::length(plain.AtShare(0.01f, 0.01f)) - glm::length(graded.AtShare(0.01f, 0.01f));
    EXPECT_GT(cornerDrop, 0.05f);
    engine::RenderSettings::Current().colorGrading = false;
    EXPECT_LT(Draw().Difference(plain), 0.002f) << "switching it off restores the plain picture";
}

TEST_F(GlRendererTest, QualityLevelsChangeResolutionAndShadows) {
    // The sun straight overhead: a floating slab's shadow lies right under it.
    engine::Camera& camera = BuildWorld({0.0f, -1.0f, 0.0001f});
    camera.node().SetPosition({0, 6, 6});
    camera.node().LookAt({0, 0, 0});
    Add(scene().CreateNode("Props"), "Slab", Mesh::Box({3, 0.2f, 3}), {0.9f, 0.9f, 0.9f, 1}, {0, 2.0f, 0});
    struct Level {
        int quality;
        glm::ivec2 target;
        bool shadows;
    };
    const glm::ivec2 full = window->Size();
    const Level levels[] = {{0, glm::ivec2(glm::vec2(full) * 0.5f + 0.5f), false},
                            {1, glm::ivec2(glm::vec2(full) * 0.6f + 0.5f), false},
                            {3, full, true},
                            {5, full, true}};
    for (const Level& level : levels) {
        device->SetQualityLevel(level.quality);
        const Picture picture = Draw();
        EXPECT_EQ(window->renderer().stats().target, level.target) << "quality " << level.quality;
        // The ground right under the slab, against the open ground beside it.
        const float under = glm::length(picture.AtShare(0.5f, 0.55f));
        const float open = glm::length(picture.AtShare(0.15f, 0.55f));
        if (level.shadows) {
            EXPECT_LT(under, open * 0.7f) << "quality " << level.quality << " draws the slab's shadow";
        } else {
            EXPECT_NEAR(under, open, 0.05f) << "quality " << level.quality << " draws no shadows";
        }
    }
}

TEST_F(GlRendererTest, TheChosenResolutionSetsTheLinesOfThePicture) {
    BuildWorld();
    device->SetQualityLevel(3);
    engine::RenderSettings::Current().resolutionLines = 240;
    Draw();
    EXPECT_EQ(window->renderer().stats().target.y, 240);
    EXPECT_EQ(window->renderer().stats().target.x, 427);  // the window's 16:9 shape
    engine::RenderSettings::Current().resolutionLines = 0;
    Draw();
    EXPECT_EQ(window->renderer().stats().target, window->Size());
    // More lines than the window has draws the window's own.
    engine::RenderSettings::Current().resolutionLines = window->Size().y + 360;
    Draw();
    EXPECT_EQ(window->renderer().stats().target, window->Size());
}

TEST_F(GlRendererTest, ANarrowedFieldOfViewMagnifiesTheDistance) {
    engine::Camera& camera = BuildWorld();
    Add(scene().CreateNode("Props"), "Target", Mesh::Box({0.5f, 1.8f, 0.5f}), {0.9f, 0.1f, 0.1f, 1},
        {0, 1.7f, -120});
    camera.fieldOfView = 60;
    const int wide = Draw().CountReddish();
    camera.fieldOfView = 6;  // a 10x scope
    const int scoped = Draw().CountReddish();
    EXPECT_GT(wide, 0) << "the far target is drawn, fog and all";
    EXPECT_GT(scoped, wide * 30);
}

TEST_F(GlRendererTest, TheHighestEnabledCameraDrawsTheFrame) {
    engine::Camera& eye = BuildWorld();
    Add(scene().CreateNode("Props"), "Box", Mesh::Box({1, 1, 1}), {0.9f, 0.1f, 0.1f, 1}, {0, 1.7f, -5});
    engine::Node& other = scene().CreateNode("BulletCam");
    other.SetPosition({0, 1.7f, 0});
    other.SetEulerAngles({0, 180, 0});  // looking away from the box
    auto& bulletCamera = other.AddComponent<engine::Camera>();
    bulletCamera.depth = eye.depth + 1;
    EXPECT_LT(Draw().CountReddish(), 10);
    bulletCamera.SetEnabled(false);
    EXPECT_GT(Draw().CountReddish(), 500);
}

TEST_F(GlRendererTest, UiDrawsPanelsTextFillsAndControlLooks) {
    BuildWorld();
    namespace ui = engine::ui;
    engine::Canvas& canvas = ui::MakeCanvas(scene());
    // The window is half the reference size: the canvas scales by 0.5 (without the smallest unit a
    // real screen keeps, which is not what this measures).
    canvas.minPointsPerUnit = 0.0f;
    ui::MakePanel(canvas.node(), "Blue", engine::RectSpec::At({0, 0}, {0, 0}, {200, 200}),
                  {0.1f, 0.2f, 0.9f, 1});
    engine::Image& ring =
        ui::MakeFilledImage(canvas.node(), "Dial", engine::RectSpec::At({0, 0}, {400, 0}, {200, 200}),
                            engine::FillMethod::Radial360, {1, 1, 0, 1});
    ring.SetFillAmount(0.5f);  // from the top, clockwise: the right half
    ui::MakePanel(canvas.node(), "Back", engine::RectSpec::At({0, 0}, {0, 300}, {600, 120}), {0, 0, 0, 1});
    ui::MakeLabel(canvas.node(), "Label", "WWWWWWWW", engine::RectSpec::At({0, 0}, {0, 300}, {600, 120}), 80,
                  engine::TextAlign::Center, {1, 1, 1, 1});
    engine::Button& button =
        ui::MakeButton(canvas.node(), "Ok", "", engine::RectSpec::At({0, 0}, {700, 0}, {200, 200}),
                       ui::ButtonStyle{.background = {1, 1, 1, 1}});
    const Picture picture = Draw();
    const glm::vec3 blue = picture.At(50, 50);
    EXPECT_GT(blue.z, 0.8f);
    EXPECT_LT(blue.x, 0.2f);
    EXPECT_GT(picture.At(275, 50).y, 0.9f) << "the dial's right half is filled";
    EXPECT_LT(picture.At(225, 50).y, 0.9f) << "its left half is not";
    int white = 0, dark = 0;
    for (int x = 0; x < 300; ++x) {
        const float v = picture.At(x, 180).x;
        white += v > 0.9f;
        dark += v < 0.1f;
    }
    EXPECT_GT(white, 20) << "the letters";
    EXPECT_GT(dark, 20) << "the gaps between them";

    const float normal = picture.At(400, 50).x;
    button.SetInteractable(false);
    const float disabled = glm::length(Draw().At(400, 50));
    EXPECT_LT(disabled, glm::length(glm::vec3(normal)) - 0.05f) << "a disabled button is dimmed";
}

// A line with a backing reads on the palest sky: the plate behind it is dark where the letters
// leave the white showing, and a line without one leaves it white.
TEST_F(GlRendererTest, ABackedLineDrawsADarkPlateBehindItsLetters) {
    BuildWorld();
    engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
    canvas.minPointsPerUnit = 0.0f;
    engine::ui::MakePanel(canvas.node(), "Sky", engine::RectSpec::Fill(), {1, 1, 1, 1});
    engine::Text& backed = engine::ui::MakeLabel(canvas.node(), "Backed", ".",
                                                 engine::RectSpec::At({0, 0}, {0, 100}, {600, 120}), 80);
    backed.backing = engine::Color{0, 0, 0, 0.8f};
    engine::ui::MakeLabel(canvas.node(), "Plain", ".", engine::RectSpec::At({0, 0}, {0, 400}, {600, 120}),
                          80);
    const Picture picture = Draw();
    // Above the dot, inside its line's box: 300 units across, the middle of each rect, at half size.
    EXPECT_LT(glm::length(glm::vec3(picture.At(150, 75))), 0.6f) << "the plate";
    EXPECT_GT(glm::length(glm::vec3(picture.At(150, 225))), 1.6f) << "no plate without a backing";
    EXPECT_GT(glm::length(glm::vec3(picture.At(20, 75))), 1.6f) << "the plate is as wide as the line";
}

TEST_F(GlRendererTest, RoundedCornersCutTheCorner) {
    BuildWorld();
    engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
    canvas.minPointsPerUnit = 0.0f;  // the plain half-size scale the pixels below are placed for
    engine::Node& panel = engine::ui::MakePanel(
        canvas.node(), "Card", engine::RectSpec::At({0, 0}, {100, 100}, {400, 400}), {1, 0, 1, 1});
    panel.GetComponent<engine::Image>()->cornerRadius = 80;  // 40 pixels at half size
    const Picture picture = Draw();
    EXPECT_GT(picture.At(150, 150).x - picture.At(150, 150).y, 0.8f) << "inside";
    EXPECT_LT(picture.At(52, 52).x - picture.At(52, 52).y, 0.5f) << "the cut corner shows the world";
    EXPECT_GT(picture.At(52, 150).x - picture.At(52, 150).y, 0.8f) << "the straight edge is kept";
}

TEST_F(GlRendererTest, AScreenshotIsAPngOfTheFrame) {
    BuildWorld();
    RunFrames(1);
    const auto path = std::filesystem::temp_directory_path() / "sniper_render_test_shot.png";
    ASSERT_EQ(window->SaveScreenshot(path.string()), "");
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(glm::ivec2(w, h), window->Size());
    // Top row sky, bottom row ground: the picture is the right way up.
    const unsigned char* top = pixels + 4 * (w / 2);
    const unsigned char* bottom = pixels + 4 * (size_t(h - 1) * size_t(w) + size_t(w / 2));
    EXPECT_GT(top[2], top[0]);
    EXPECT_GT(bottom[0], bottom[2]);
    stbi_image_free(pixels);
    std::filesystem::remove(path);
    EXPECT_NE(window->SaveScreenshot("/nonexistent-folder/shot.png"), "");
}

}  // namespace

namespace {

TEST_F(GlRendererTest, AResizedWindowResizesTheUiScreenAndThePicture) {
    BuildWorld();
    SDL_SetWindowSize(window->sdlWindow(), 800, 600);
    window->PumpEvents();
    EXPECT_EQ(window->Size(), glm::ivec2(800, 600));
    EXPECT_EQ(engine::Service<engine::UiScreen>().size(), glm::vec2(800, 600));
    device->SetQualityLevel(3);
    const Picture picture = Draw();
    EXPECT_EQ(picture.size, glm::ivec2(800, 600));
    EXPECT_EQ(window->renderer().stats().target, glm::ivec2(800, 600));
}

}  // namespace

namespace {

TEST_F(GlRendererTest, AnOpaqueFullScreenPanelHidesTheWorldAndSavesDrawingIt) {
    BuildWorld();
    Add(scene().CreateNode("Props"), "Box", Mesh::Box({1, 1, 1}), {0.9f, 0.1f, 0.1f, 1}, {0, 1.7f, -5});
    engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
    engine::Node& backdrop =
        engine::ui::MakePanel(canvas.node(), "Backdrop", engine::RectSpec::Fill(), {0.1f, 0.12f, 0.15f, 1});
    engine::Image& image = *backdrop.GetComponent<engine::Image>();
    image.cornerRadius = 0;
    engine::ui::MakeLabel(canvas.node(), "Title", "MENU", engine::RectSpec::Center({400, 100}), 60);
    const Picture menu = Draw();
    EXPECT_EQ(window->renderer().stats().sceneDrawCalls, 0);
    EXPECT_EQ(window->renderer().stats().meshRenderersAfterCulling, 0);
    EXPECT_EQ(menu.CountReddish(), 0);
    int lit = 0;
    for (int x = 0; x < menu.size.x; ++x) {
        lit += menu.At(x, menu.size.y / 2).x > 0.8f;
    }
    EXPECT_GT(lit, 10) << "the title over it still draws";

    // A see-through or rounded backdrop lets the world show, so the world is drawn.
    for (auto change :
         {+[](engine::Image& i) { i.color.a = 0.9f; }, +[](engine::Image& i) { i.cornerRadius = 20; }}) {
        image.color.a = 1;
        image.cornerRadius = 0;
        change(image);
        Draw();
        EXPECT_GT(window->renderer().stats().sceneDrawCalls, 0);
    }
}

}  // namespace

namespace {

// The noise that hides the banding of the sky is the present pass's, a level of a channel at most;
// the cheapest level copies its picture (of the same lines as the next one up) to the window
// without it. So the two pictures differ, and only by that noise.
TEST_F(GlRendererTest, OnlyTheCheapestLevelLeavesOutTheDither) {
    BuildWorld();
    Add(scene().CreateNode("Props"), "Box", Mesh::Box({1, 1, 1}), {0.9f, 0.1f, 0.1f, 1}, {0, 1.7f, -5});
    // The two levels draw different shares of the window's lines; choosing the lines so that
    // both pictures come out the same size leaves the dither as the only difference.
    const int pictureLines = window->Size().y / 4;
    auto drawAt = [&](int level) {
        const float scale = engine::QualityCosts::ForLevel(level).resolutionScale;
        engine::RenderSettings::Current().resolutionLines = int(std::lround(float(pictureLines) / scale));
        device->SetQualityLevel(level);
        Picture picture = Draw();
        EXPECT_EQ(window->renderer().stats().target.y, pictureLines) << "quality " << level;
        return picture;
    };
    const Picture plain = drawAt(0);
    const Picture dithered = drawAt(1);
    ASSERT_EQ(plain.size, dithered.size);
    int differing = 0, largest = 0;
    for (size_t i = 0; i < plain.rgba.size(); ++i) {
        const int step = std::abs(int(plain.rgba[i]) - int(dithered.rgba[i]));
        differing += step > 0;
        largest = std::max(largest, step);
    }
    EXPECT_GT(differing, 100) << "the next level up dithers";
    EXPECT_LE(largest, 1) << "and nothing else differs";
    EXPECT_EQ(drawAt(0).rgba, plain.rgba) << "the plain copy is the same every frame";
    engine::RenderSettings::Current().resolutionLines = 0;
}

}  // namespace

namespace {

// Slow frames shrink only the world's picture: the text over it keeps the window's pixels.
TEST_F(GlRendererTest, TheAdaptiveScaleSoftensTheWorldButNotTheUi) {
    BuildWorld();
    Add(scene().CreateNode("Props"), "Box", Mesh::Box({1, 1, 1}), {0.9f, 0.1f, 0.1f, 1}, {0, 1.7f, -5});
    engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
    const engine::RectSpec strip = engine::RectSpec::At({0, 0}, {0, 0}, {1280, 120});
    engine::ui::MakePanel(canvas.node(), "Back", strip, {0, 0, 0, 1})
        .GetComponent<engine::Image>()
        ->cornerRadius = 0;
    engine::ui::MakeLabel(canvas.node(), "Label", "WWWWWWWWWWWW", strip, 80, engine::TextAlign::Center,
                          {1, 1, 1, 1});
    device->SetQualityLevel(3);
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.adaptiveScale = true;
    auto playFrames = [&](int frames, double seconds) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1, seconds);
            window->renderer().Render(window->Size());
        }
    };
    playFrames(120, 1.0 / 60.0);
    const Picture full = Draw();
    ASSERT_EQ(window->renderer().stats().target, window->Size()) << "frames on budget draw every line";

    playFrames(120, 0.05);
    const Picture scaled = Draw();
    const float scale = window->renderer().stats().adaptiveScale;
    ASSERT_LT(scale, 1.0f) << "frames three times the budget step down";
    EXPECT_EQ(window->renderer().stats().target, settings.TargetSize(window->Size(), scale));

    // The strip (the top 60 of the window's 360 lines, at half the reference size) is the UI's own.
    auto rows = [](const Picture& p, int from, int to) {
        return std::vector<unsigned char>(p.rgba.begin() + size_t(from) * size_t(p.size.x) * 4,
                                          p.rgba.begin() + size_t(to) * size_t(p.size.x) * 4);
    };
    EXPECT_EQ(rows(scaled, 0, 60), rows(full, 0, 60)) << "the text is as sharp as at the full scale";
    EXPECT_NE(rows(scaled, 60, full.size.y), rows(full, 60, full.size.y)) << "the world is drawn softer";

    settings.adaptiveScale = false;
    Draw();
    EXPECT_EQ(window->renderer().stats().target, window->Size()) << "switched off, every line again";
    EXPECT_EQ(window->renderer().stats().adaptiveScale, 1.0f);
}

}  // namespace

namespace {

// A mostly clear picture is drawn only where it shows; the pixels are those of drawing it whole,
// to a level of rounding along the seams of its pieces.
// The whole one is a copy that repeats (so it is drawn whole), clear at its edges as the
// built-in pictures are, where repeating and clamping sample alike.
TEST_F(GlRendererTest, APictureDrawnWhereItShowsLooksAsDrawnWhole) {
    BuildWorld();
    engine::SpriteSet& sprites = engine::Service<engine::SpriteSet>();
    engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
    for (const std::string name : {"Reticle", "Ring"}) {
        auto whole = std::make_shared<engine::Texture>(*sprites.Find(name));
        whole->repeat = true;
        sprites.Register("Whole" + name, whole);
        engine::Image& image = engine::ui::MakeImage(
            canvas.node(), name, engine::RectSpec::Center({700, 700}), {1, 0.2f, 0.2f, 0.9f}, name);
        const Picture shown = Draw();
        image.SetSprite("Whole" + name);
        const Picture drawnWhole = Draw();
        // The pieces' seams may round the filtered picture a level the other way, no more.
        int largest = 0;
        for (size_t i = 0; i < shown.rgba.size(); ++i) {
            largest = std::max(largest, std::abs(int(shown.rgba[i]) - int(drawnWhole.rgba[i])));
        }
        EXPECT_LE(largest, 1) << name;
        image.node().SetActive(false);
        const Picture without = Draw();
        int changed = 0;
        for (size_t i = 0; i < shown.rgba.size(); i += 4) {
            changed += shown.rgba[i] != without.rgba[i];
        }
        EXPECT_GT(changed, 300) << name << " is drawn";
    }
}

// Graphics drawn with the world go into its picture, at its scale (quality 0 draws half the
// window's lines: their edges come up soft) and beneath every other graphic, even one before
// them; at full scale the world goes straight to the window and they with it.
TEST_F(GlRendererTest, GraphicsDrawnWithTheWorldLieInItsPictureBeneathTheUi) {
    BuildWorld();
    engine::Canvas& canvas = engine::ui::MakeCanvas(scene());
    canvas.minPointsPerUnit = 0.0f;  // half-size units: a unit is half a pixel
    namespace ui = engine::ui;
    // An ordinary bar across the middle first, then a red square drawn with the world over it,
    // its left edge on an odd pixel.
    ui::MakePanel(canvas.node(), "Bar", engine::RectSpec::At({0, 0}, {0, 300}, {1280, 40}), {0, 0, 1, 1});
    ui::MakePanel(canvas.node(), "Square", engine::RectSpec::At({0, 0}, {202, 202}, {300, 300}), {1, 0, 0, 1})
        .GetComponent<engine::Image>()
        ->drawnWithWorld = true;
    for (const int quality : {0, 3}) {
        device->SetQualityLevel(quality);
        const Picture picture = Draw();
        const glm::vec3 inside = picture.At(180, 130), bar = picture.At(180, 160);
        EXPECT_GT(inside.x, 0.9f) << "quality " << quality;
        EXPECT_LT(inside.z, 0.1f) << "quality " << quality;
        EXPECT_GT(bar.z, 0.9f) << "the bar drawn before it is still over it, quality " << quality;
        EXPECT_LT(bar.x, 0.1f) << "quality " << quality;
        // The square has no green: the share of the world's green left at its edge pixel.
        const float worldLeft = picture.At(101, 130).y / picture.At(60, 130).y;
        if (quality == 0) {
            EXPECT_GT(worldLeft, 0.1f) << "the world's scale softens the edge";
            EXPECT_LT(worldLeft, 0.9f) << "the edge pixel takes a share of the square's colour";
        } else {
            EXPECT_LT(worldLeft, 0.05f) << "at the window's scale the edge is crisp";
        }
    }
}

}  // namespace

namespace {

// A softer picture draws a smaller shadow map, in steps of 64 texels and never under 256;
// the quality's own map is untouched at the full scale and without shadows there is none.
TEST(GlRendererCosts, TheShadowMapScalesWithTheAdaptiveScale) {
    struct Case {
        int level;
        float scale;
        int mapSize;
    };
    for (const Case& c : {Case{3, 1.0f, 1024}, Case{3, 0.5f, 512}, Case{3, 0.7f, 704}, Case{5, 0.6f, 1216},
                          Case{3, 0.1f, 256}, Case{0, 0.5f, 0}}) {
        const engine::QualityCosts quality = engine::QualityCosts::ForLevel(c.level);
        const engine::QualityCosts scaled = engine::GlRenderer::ScaledCosts(quality, c.scale);
        EXPECT_EQ(scaled.shadowMapSize, c.mapSize) << c.level << " at " << c.scale;
        EXPECT_EQ(scaled.shadows, quality.shadows);
        EXPECT_EQ(scaled.resolutionScale, quality.resolutionScale) << "the picture's lines are scaled apart";
    }
}

}  // namespace
