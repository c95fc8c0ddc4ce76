// A steady frame allocates nothing on the heap: a phone's allocator is slow and a browser's heap
// only grows, so whatever a frame news it pays for in hitches and memory. This program replaces
// the global operator new (hence a program of its own) and counts what it is asked for while
// armed, over frames of a busy mission that has settled: the whole engine frame, and the CPU side
// of drawing it (the scene's snapshot and its draw batches).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define SNIPER_PRINT_STACK() __sanitizer_print_stack_trace()
#else
#define SNIPER_PRINT_STACK()
#endif

#include "combat/EnemyShoot.h"
#include "content/startup/GameScenes.h"
#include "platform/app/App.h"
#include "platform/app/headless/HeadlessWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawBatches.h"
#include "platform/render/SceneSnapshot.h"

namespace {

std::atomic<bool> armed{false};
std::atomic<long> allocations{0};
// The first few allocations while armed print where they came from: the fix starts there.
constexpr long kStacksShown = 8;

void* Allocate(std::size_t size) {
    if (armed.load(std::memory_order_relaxed)) {
        if (allocations.fetch_add(1, std::memory_order_relaxed) < kStacksShown) {
            armed = false;  // the stack printer must not count itself
            std::fprintf(stderr, "allocation of %zu bytes in a steady frame:\n", size);
            SNIPER_PRINT_STACK();
            armed = true;
        }
    }
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (armed.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    const std::size_t align = std::size_t(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace {

// No pixels, but each frame does what the renderer does on the CPU before it speaks to the GPU.
class BatchingWindow final : public engine::AppWindow {
  public:
    std::string Create(const engine::AppOptions& options) override { return inner_.Create(options); }
    bool PumpEvents() override { return inner_.PumpEvents(); }
    void RenderFrame() override {
        snapshot_.Gather();
        const glm::vec3 eye =
            snapshot_.camera ? snapshot_.camera->node().Position() : glm::vec3(0.0f, 1.7f, 0.0f);
        batches_.Update(snapshot_, eye);
        ++frames;
    }
    std::string SaveScreenshot(const std::string& path) override { return inner_.SaveScreenshot(path); }
    glm::ivec2 Size() const override { return inner_.Size(); }
    bool Shows() const override { return false; }

    long frames = 0;

  private:
    engine::HeadlessWindow inner_;
    engine::SceneSnapshot snapshot_;
    engine::DrawBatches batches_;
};

engine::ScriptRunner::Step Marker(const char* verb, std::function<void()> act) {
    return engine::ScriptRunner::Step{0, 0, verb, [act](const engine::ScriptLine&) {
                                          act();
                                          return engine::StepOutcome::Done();
                                      }};
}

struct SteadyRun {
    long frames = 0;
    long allocations = 0;
    int status = -1;
    // The gunmen's shots while counted, read from what their officers' bars lost.
    int gunmanShots = 0;
};

// What the officers under fire have left, all bars together, and what one shot takes.
struct PoliceHealth {
    float left = 0.0f;
    float perShot = 0.0f;
};

PoliceHealth ReadPoliceHealth() {
    PoliceHealth health;
    std::set<const engine::Slider*> bars;
    for (EnemyShoot* gunman : engine::FindAll<EnemyShoot>()) {
        if (const engine::Slider* bar = gunman->opponent.get(); bar && bars.insert(bar).second) {
            health.left += bar->value();
            health.perShot = gunman->damageToPolice;
        }
    }
    return health;
}

// Mission `mission` from the story's map, past its briefing, left alone for `settle` seconds and
// then counted for `counted` seconds.
SteadyRun RunSteady(int mission, double settle, double counted) {
    std::ostringstream script;
    script << "wait 4\n"
           << "set-pref int Map 1\n"
           << "set-pref int CurrentLevelOfStoryOne " << mission - 1 << "\n"
           << "set-pref int LevelsOfStory_One " << mission << "\n"
           << "load StoryOne_Levels\n"
           << "wait 3\n"
           << "click \"OK\"\n"
           << "wait " << settle << "\n"
           << "arm\n"
           << "wait " << counted << "\n"
           << "disarm\n";
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sniper-steady-frame-" + std::to_string(getpid()) + "-" + std::to_string(mission));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "script.txt") << script.str();

    engine::AppOptions options;
    options.seed = 5489u;
    options.profileDir = (folder / "profile").string();
    options.scriptPath = (folder / "script.txt").string();
    options.logLevel = engine::Log::Level::Warning;
    SteadyRun run;
    long framesAtArm = 0;
    PoliceHealth atArm;
    {
        engine::App app(options);
        BatchingWindow* window = nullptr;
        app.SetWindowFactory([&window](const engine::AppOptions&) {
            auto made = std::make_unique<BatchingWindow>();
            window = made.get();
            return made;
        });
        app.OnStarted([&](engine::App& started) {
            started.script().AddStep("arm", Marker("arm", [&] {
                                         framesAtArm = window->frames;
                                         atArm = ReadPoliceHealth();
                                         allocations = 0;
                                         armed = true;
                                     }));
            started.script().AddStep("disarm", Marker("disarm", [&] {
                                         armed = false;
                                         run.allocations = allocations;
                                         run.frames = window->frames - framesAtArm;
                                         const float lost = atArm.left - ReadPoliceHealth().left;
                                         run.gunmanShots = atArm.perShot > 0.0f
                                                               ? static_cast<int>(lost / atArm.perShot + 0.5f)
                                                               : 0;
                                     }));
        });
        app.SetSceneRegistration(content::RegisterGameScenes);
        run.status = app.Run();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return run;
}

// The convoy: its cars on the move through one neighbourhood after another (so their draws are
// regrouped and merged again), walkers about, the rain and the rifle in hand.
TEST(SteadyFrame, ABusyMissionThatHasSettledAllocatesNothing) {
    const SteadyRun run = RunSteady(20, 6.0, 4.0);
    ASSERT_EQ(run.status, 0) << "the script did not run to its end";
    ASSERT_GT(run.frames, 100) << "too few frames were counted to mean anything";
    EXPECT_EQ(run.allocations, 0) << "over " << run.frames << " steady frames";
}

// The standoff: four gunmen firing on their officers, each shot a muzzle flash spawned and
// destroyed again and a gunshot played, while the player waits at the scope.
TEST(SteadyFrame, GunmenFiringOnTheirOfficersAllocateNothing) {
    const SteadyRun run = RunSteady(17, 6.0, 4.0);
    ASSERT_EQ(run.status, 0) << "the script did not run to its end";
    ASSERT_GT(run.frames, 100) << "too few frames were counted to mean anything";
    ASSERT_GE(run.gunmanShots, 6) << "too few shots were fired while counted to mean anything";
    EXPECT_EQ(run.allocations, 0) << "over " << run.frames << " steady frames and " << run.gunmanShots
                                  << " gunman shots";
}

}  // namespace
