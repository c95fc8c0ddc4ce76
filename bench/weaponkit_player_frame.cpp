// One frame of the player's sniper: the input controller's mapping, the controller's look, breath,
// sway and recoil, the weapon handler's scope blend, the rifle's overlays and the motor's walk, with
// the scope up, the view turning and the player walking.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/FPSInputController.h"
#include "content/player/GameplayControls.h"
#include "content/player/PlayerRig.h"
#include "mission/PlayerUIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Log.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHelpers.h"
#include "platform/weaponkit/FirstPersonController.h"
#include "platform/weaponkit/FirstPersonMotor.h"
#include "platform/weaponkit/Rifle.h"
#include "platform/weaponkit/WeaponHandler.h"

namespace {

// The engine is owned here while sniper only points at a node built in its scene, so the pointer
// must not be used once the engine is gone.
struct Rig {
    std::unique_ptr<engine::Engine> engine;
    engine::Node* sniper = nullptr;
};

// Builds the controls before the player, then runs a frame before touching the slider and another
// after it, so the measured loop does not begin on the very first frame with the scope change
// still fresh.
Rig MakeRig() {
    Rig rig;
    rig.engine = std::make_unique<engine::Engine>();
    engine::Log::SetPrinting(false);
    rig.engine->RegisterScene("Bench", [](engine::SceneSteps&) {});
    rig.engine->LoadFirstScene();
    engine::Scene& scene = *engine::ActiveScene();
    engine::Canvas& canvas = engine::ui::MakeCanvas(scene);
    engine::Node& screen = engine::ui::MakeNode(canvas.node(), "Gameplay");
    PlayerUIManager& registry = screen.AddComponent<PlayerUIManager>();
    content::GameplayControls::Build(screen, registry);
    engine::Node& post = scene.CreateNode("Post");
    rig.sniper = &content::PlayerRig::Build(post);
    rig.engine->RunFrame(1.0 / 60.0);
    registry.slider->SetValue(5.0f);  // scope up
    rig.engine->RunFrame(1.0 / 60.0);
    return rig;
}

// The loop calls the components directly instead of RunFrame, which leaves rendering and the rest
// of the scene out of the measurement.
void PlayerRigFrame(benchmark::State& state) {
    Rig rig = MakeRig();
    engine::Node& sniper = *rig.sniper;
    auto& input = engine::TouchInput::Get();
    auto& mapping = *sniper.GetComponent<FPSInputController>();
    auto& controller = *sniper.GetComponent<engine::FirstPersonController>();
    auto& handler = *sniper.GetComponent<engine::WeaponHandler>();
    auto& motor = *sniper.GetComponent<engine::FirstPersonMotor>();
    engine::Rifle& rifle = *handler.current();
    // No engine frame runs in the loop to set the clock, so both frame times are fixed by hand at
    // a sixtieth of a second.
    engine::GameClock::frameTime = engine::GameClock::realFrameTime = 1.0 / 60.0;
    input.SetAxis("Vertical", 0.4f);
    float turn = 0.3f;
    for (auto _ : state) {
        // The deltas go in before BeginFrame, and the components then run from input mapping to
        // motor, each after the one whose results it may need.
        input.AddAxisDelta("Mouse X", turn);
        input.AddAxisDelta("Mouse Y", -turn * 0.5f);
        input.BeginFrame();
        mapping.Update();
        controller.Update();
        handler.Update();
        rifle.Update();
        motor.PostUpdate();
        // Flipping the sign makes each pair of iterations cancel: 0.3 and -0.15, then -0.3 and
        // 0.15. A long run therefore feeds in no net turn.
        turn = -turn;
    }
    benchmark::DoNotOptimize(controller.yaw());
    // Reports 1 if the scope is still up after the last iteration, showing which path was timed.
    state.counters["scoped"] = rifle.scoped() ? 1 : 0;
}
BENCHMARK(PlayerRigFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
