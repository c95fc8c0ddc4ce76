// What each synthesised sound costs to make, on whatever thread makes it: the mixer
// device's preparing thread, or the game's own when a short clip must sound at once.
#include <benchmark/benchmark.h>

#include "content/sounds/AmbienceSynth.h"
#include "content/sounds/GunSounds.h"

namespace {

using content::AmbienceSynth;
using content::GunSounds;
using Make = content::Synth::Samples (*)();

// Shared body behind the captures below. Each one passes a plain function pointer, so a synth
// listed here has to be callable with no arguments. Every iteration makes the sound afresh, and
// the returned samples are destroyed inside the loop, so freeing them counts in the time too.
void Synthesise(benchmark::State& state, Make make) {
    for (auto _ : state) {
        // Handing the result over keeps the optimiser from dropping a call whose samples nobody
        // reads.
        benchmark::DoNotOptimize(make());
    }
}

// The second argument becomes the row's suffix, here Synthesise/ShotInStreets, so it must differ
// for each sound to keep the rows apart.
BENCHMARK_CAPTURE(Synthesise, ShotInStreets, GunSounds::ShotInStreets)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, ShotInTheOpen, GunSounds::ShotInTheOpen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, MetalHit, GunSounds::MetalHit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Street, AmbienceSynth::Street)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Market, AmbienceSynth::Market)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Harbour, AmbienceSynth::Harbour)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Bridge, AmbienceSynth::Bridge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, BuildingSite, AmbienceSynth::BuildingSite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Stadium, AmbienceSynth::Stadium)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Night, AmbienceSynth::Night)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Rain, AmbienceSynth::Rain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Synthesise, Field, AmbienceSynth::Field)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
