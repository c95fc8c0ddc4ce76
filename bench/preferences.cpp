// The profile store: durable writes, a completion's write, reads from the in-memory copy, opening a profile.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// A scratch folder per benchmark run, on the same disk as the temp folder.
class Scratch {
  public:
    Scratch() {
        // mkdtemp writes the folder's unique name over the six X's, so it needs a string it may
        // change.
        std::string pattern = (std::filesystem::temp_directory_path() / "sniper-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    // Each benchmark declares its Scratch before its store, so the store is destroyed first and
    // the folder goes after it.
    ~Scratch() { std::filesystem::remove_all(path_); }
    std::filesystem::path file() const { return path_ / "profile.db"; }

  private:
    std::filesystem::path path_;
};

// Cycles through the three value types by index: Key0 is the int 0, Key1 the float 0.5, Key2 the
// string "value of Key2". 1000 keys make 334 ints, 333 floats and 333 strings.
void FillProfile(engine::PreferenceStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "Key" + std::to_string(i);
        switch (i % 3) {
            case 0:
                store.SetInt(key, i);
                break;
            case 1:
                store.SetFloat(key, static_cast<float>(i) * 0.5f);
                break;
            default:
                store.SetString(key, "value of " + key);
                break;
        }
    }
}

// Reorders the caller's samples, as nth_element sorts only far enough to put the wanted one in
// place. Of 20000 samples, 0.5 picks index 10000 and 0.99 index 19800; the min keeps a fraction of
// 1 inside the vector.
double Percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) {
        return 0.0;
    }
    const size_t at =
        std::min(samples.size() - 1, static_cast<size_t>(fraction * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

// Each write is timed alone so the slow ones (a WAL checkpoint now and then) show in the 99th percentile.
void BM_SqliteWrite(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    Scratch scratch;
    engine::SqlitePreferenceStore store(scratch.file());
    FillProfile(store, 30);
    std::vector<double> micros;
    // Room for 1048576 samples, far above the 20000 iterations, so the vector never regrows during
    // the run.
    micros.reserve(1 << 20);
    int value = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // A new value each time, so no write repeats what is already stored.
        store.SetInt("Cash", ++value);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
// A fixed count keeps the percentiles comparable between runs: the 99th always has the same 200
// slowest samples at or above it.
BENCHMARK(BM_SqliteWrite)->Iterations(20000);

// A mission's completion as the profile sees it: the next mission opened and the pay added. Arg 0
// writes them as two writes of their own, synced as settings are (what a completion cost when it
// was two writes); arg 1 as the game writes them now, one write synced to the disk before it returns.
void BM_CompletionWrite(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    Scratch scratch;
    engine::SqlitePreferenceStore store(scratch.file());
    FillProfile(store, 30);
    const bool together = state.range(0) == 1;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    int level = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (together) {
            store.WriteTogether({{"LevelsOfStory_One", ++level, engine::PreferenceChange::Kind::Set},
                                 {"Cash", 200, engine::PreferenceChange::Kind::Add}},
                                engine::WriteSafety::Lasting);
        } else {
            store.SetInt("LevelsOfStory_One", ++level);
            store.AddInt("Cash", 200);
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_CompletionWrite)->Arg(0)->Arg(1)->Iterations(2000);

void BM_SqliteReadInt(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    Scratch scratch;
    engine::SqlitePreferenceStore store(scratch.file());
    FillProfile(store, 1000);
    // Set after the 1000 filler keys, so the lookup is timed in a well-filled profile.
    store.SetInt("CurrentLevelOfStoryOne", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("CurrentLevelOfStoryOne"));
    }
}
BENCHMARK(BM_SqliteReadInt);

void BM_SqliteReadString(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    Scratch scratch;
    engine::SqlitePreferenceStore store(scratch.file());
    FillProfile(store, 1000);
    store.SetString("PlayerName", "Player");
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetString("PlayerName"));
    }
}
BENCHMARK(BM_SqliteReadString);

void BM_OpenProfileOf1000Keys(benchmark::State& state) {
    engine::Log::SetPrinting(false);
    Scratch scratch;
    {
        // The inner scope destroys this store before the loop, so the timed opens find a profile
        // that is already filled and closed.
        engine::SqlitePreferenceStore store(scratch.file());
        FillProfile(store, 1000);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        auto store = std::make_unique<engine::SqlitePreferenceStore>(scratch.file());
        // Taken before the read, so only the constructor is measured; the read and the close below
        // fall outside the span.
        const auto opened = Clock::now();
        benchmark::DoNotOptimize(store->GetInt("Key0"));
        state.SetIterationTime(std::chrono::duration<double>(opened - start).count());
        store.reset();
    }
}
// Manual time makes the library count the seconds given to SetIterationTime instead of the whole
// loop body.
BENCHMARK(BM_OpenProfileOf1000Keys)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
