/*
 * Turns the input into a series of preference writes, deletes and reads, applied alike to a SQLite
 * profile on disk and to an in-memory model. Reads are compared while the store is open;
 * afterwards the profile is closed, reopened and compared with the model key by key. A difference
 * aborts the process, which the fuzzer records as a crash. Each input starts by deleting the
 * database, so a failure depends on that input alone.
 */
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

// The folder is made on the first call and kept for the life of the process, so parallel fuzzing
// processes do not share a profile.
std::filesystem::path ProfilePath() {
    static const std::filesystem::path folder = [] {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/sniper-fuzz-prefs.XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) {
            std::abort();
        }
        return std::filesystem::path(made);
    }();
    return folder / "profile.db";
}

void Fail(const std::string& key, const char* what) {
    std::fprintf(stderr, "key '%s': %s\n", key.c_str(), what);
    std::abort();
}

// NaN never equals itself, so two NaNs are matched explicitly. Plain equality also lets 0.0 match
// -0.0.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Whatever was written last to a key is what a reopened profile reads, of the same type.
void ExpectReopenedMatches(const engine::MemoryPreferenceStore& model) {
    const engine::SqlitePreferenceStore reopened(ProfilePath());
    // Once the key sets are equal, walking the model's keys covers the profile's as well.
    if (reopened.Keys() != model.Keys()) {
        Fail("", "the reopened profile holds other keys");
    }
    for (const auto& key : model.Keys()) {
        // Types are compared first, so that the getter chosen from the model's type suits both
        // stores.
        if (reopened.TypeOf(key) != model.TypeOf(key)) {
            Fail(key, "reopened with another type");
        }
        switch (model.TypeOf(key)) {
            case engine::PreferenceType::Int:
                if (reopened.GetInt(key) != model.GetInt(key))
                    Fail(key, "int changed");
                break;
            case engine::PreferenceType::Float:
                if (!SameFloat(reopened.GetFloat(key), model.GetFloat(key)))
                    Fail(key, "float changed");
                break;
            case engine::PreferenceType::String:
                if (reopened.GetString(key) != model.GetString(key))
                    Fail(key, "string changed");
                break;
            case engine::PreferenceType::None:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::filesystem::remove(ProfilePath());
    // SQLite's write-ahead log and shared-memory files go too; a leftover log could otherwise
    // bring old writes into the new database.
    std::filesystem::remove(ProfilePath().string() + "-wal");
    std::filesystem::remove(ProfilePath().string() + "-shm");
    engine::MemoryPreferenceStore model;
    {
        // The inner scope destroys the store before the comparison, which must read what reached
        // the disk.
        engine::SqlitePreferenceStore store(ProfilePath());
        // An operation begun on the last bytes still completes: the provider then yields empty
        // strings and lowest values.
        while (input.remaining_bytes() > 0) {
            const std::string key = input.ConsumeRandomLengthString(32);
            switch (input.ConsumeIntegralInRange(0, 4)) {
                case 0: {
                    const int value = input.ConsumeIntegral<int>();
                    store.SetInt(key, value);
                    model.SetInt(key, value);
                    break;
                }
                case 1: {
                    float value = 0.0f;
                    const auto bits = input.ConsumeIntegral<uint32_t>();
                    // Copying raw bits reaches every float, including infinities and NaNs;
                    // 0x7F800000, for one, is infinity.
                    std::memcpy(&value, &bits, sizeof value);
                    store.SetFloat(key, value);
                    // SQLite stores no NaN (it becomes NULL), and the profile reads an infinity
                    // as absent, so neither comes back after a restart: callers then get their
                    // default, which is all such a value could have meant.
                    if (!std::isfinite(value)) {
                        // Deleting also drops an earlier finite value, which the write has
                        // replaced.
                        model.DeleteKey(key);
                    } else {
                        model.SetFloat(key, value);
                    }
                    break;
                }
                case 2: {
                    const std::string value = input.ConsumeRandomLengthString(256);
                    store.SetString(key, value);
                    model.SetString(key, value);
                    break;
                }
                case 3:
                    store.DeleteKey(key);
                    model.DeleteKey(key);
                    break;
                default:
                    // The key may be absent or hold another type; both stores must still give the
                    // same answer, with -7 as the shared default.
                    if (store.GetInt(key, -7) != model.GetInt(key, -7))
                        Fail(key, "read differs from what was set");
                    break;
            }
        }
    }
    ExpectReopenedMatches(model);
    return 0;
}
