/*
 * Runs one set of tests against the in-memory and the SQLite preference store through their shared
 * interface, so both must behave alike. A maker opens the store, the test writes, the fixture
 * restarts it and the test reads back, which for SQLite means from the file. The plain tests at
 * the end cover how the environment decides the profile path and which store is current when a new
 * engine starts.
 */
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "TempDirectory.h"
#include "platform/core/Engine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using engine::PreferenceStore;
using engine::PreferenceType;

// Makes a store and can "restart the app" on it: the memory store stays as it
// is, the SQLite store is closed and opened again from its file.
struct MemoryMaker {
    std::unique_ptr<PreferenceStore> Open() { return std::make_unique<engine::MemoryPreferenceStore>(); }
    // The same object comes back, so its values need only still be in memory; the SQLite run is
    // the one that proves they were saved.
    std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore> store) { return store; }
};

struct SqliteMaker {
    testing_support::TempDirectory dir;
    std::unique_ptr<PreferenceStore> Open() {
        return std::make_unique<engine::SqlitePreferenceStore>(dir / "profile.db");
    }
    std::unique_ptr<PreferenceStore> Reopen(std::unique_ptr<PreferenceStore> store) {
        // The old store is closed before the new one opens, so what is read afterwards comes from
        // the file and not from the old object.
        store.reset();
        return Open();
    }
};

// The maker is declared before the store and so destroyed after it: the SQLite store is closed
// while its folder object still exists.
template <class Maker>
class PreferenceStoreContract : public ::testing::Test {
  protected:
    void SetUp() override { store = maker.Open(); }
    // With SQLite this destroys the old store, so a reference taken earlier dangles; tests that
    // hold one take a new one after the call.
    void Restart() { store = maker.Reopen(std::move(store)); }
    Maker maker;
    std::unique_ptr<PreferenceStore> store;
};

using Makers = ::testing::Types<MemoryMaker, SqliteMaker>;
class MakerNames {
  public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryMaker> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferenceStoreContract, Makers, MakerNames);

TYPED_TEST(PreferenceStoreContract, MissingKeyGivesTheCallersAbsentValue) {
    PreferenceStore& s = *this->store;
    EXPECT_EQ(s.GetInt("Cash", -7), -7);
    EXPECT_EQ(s.GetInt("Cash"), 0);
    EXPECT_EQ(s.GetFloat("Sensitivity", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("LastChestOpen", "0"), "0");
    EXPECT_EQ(s.GetString("PlayerName"), "");
    EXPECT_FALSE(s.HasKey("Cash"));
    EXPECT_EQ(s.TypeOf("Cash"), PreferenceType::None);
}

TYPED_TEST(PreferenceStoreContract, KeyHoldingAnotherTypeReadsAsAbsent) {
    PreferenceStore& s = *this->store;
    s.SetInt("Cash", 250);
    s.SetFloat("Sensitivity", 5.0f);
    s.SetString("PlayerName", "Ada");
    this->Restart();
    PreferenceStore& r = *this->store;
    EXPECT_EQ(r.GetFloat("Cash", -1.0f), -1.0f);
    EXPECT_EQ(r.GetString("Cash", "none"), "none");
    EXPECT_EQ(r.GetInt("Sensitivity", -1), -1) << "a float is not read as an int";
    EXPECT_EQ(r.GetInt("PlayerName", -1), -1);
    EXPECT_EQ(r.TypeOf("Cash"), PreferenceType::Int);
    EXPECT_EQ(r.TypeOf("Sensitivity"), PreferenceType::Float);
    EXPECT_EQ(r.TypeOf("PlayerName"), PreferenceType::String);
}

TYPED_TEST(PreferenceStoreContract, ValuesSurviveARestartExactly) {
    PreferenceStore& s = *this->store;
    s.SetInt("Min", INT_MIN);
    s.SetInt("Max", INT_MAX);
    s.SetFloat("Tiny", -0.1f);
    s.SetFloat("Five", 5.0f);
    s.SetString("Empty", "");
    s.SetString("Text", "Ada \"the\" sniper's name \xC3\xA9");
    // The length is given because a string made from the bare literal would end at the NUL, with
    // one byte instead of three.
    s.SetString("Embedded", std::string("a\0b", 3));
    // Keys are data, never SQL.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    s.SetInt(hostile, 42);
    this->Restart();
    PreferenceStore& r = *this->store;
    EXPECT_EQ(r.GetInt("Min", 1), INT_MIN);
    EXPECT_EQ(r.GetInt("Max", 1), INT_MAX);
    EXPECT_EQ(r.GetFloat("Tiny"), -0.1f);
    EXPECT_EQ(r.GetFloat("Five"), 5.0f);
    EXPECT_EQ(r.TypeOf("Five"), PreferenceType::Float) << "a whole float stays a float";
    EXPECT_TRUE(r.HasKey("Empty"));
    EXPECT_EQ(r.GetString("Empty", "absent"), "");
    EXPECT_EQ(r.GetString("Text"), "Ada \"the\" sniper's name \xC3\xA9");
    EXPECT_EQ(r.GetString("Embedded"), std::string("a\0b", 3));
    EXPECT_EQ(r.GetInt(hostile), 42);
    EXPECT_EQ(r.Keys().size(), 8u);
}

TYPED_TEST(PreferenceStoreContract, SetReplacesValueAndType) {
    PreferenceStore& s = *this->store;
    s.SetInt("Map", 1);
    s.SetInt("Map", 2);
    s.SetString("Name", "first");
    s.SetInt("Name", 3);
    this->Restart();
    PreferenceStore& r = *this->store;
    EXPECT_EQ(r.GetInt("Map"), 2);
    EXPECT_EQ(r.GetInt("Name"), 3);
    // The key held a string before the int; getting the fallback shows that the old string did not
    // stay beside the new value.
    EXPECT_EQ(r.GetString("Name", "gone"), "gone");
}

TYPED_TEST(PreferenceStoreContract, DeleteKeyAndDeleteAllAreKept) {
    PreferenceStore& s = *this->store;
    s.SetInt("UnlockPlayer1", 3);
    // Begins with the whole name of the key deleted below, so a delete that matched by prefix
    // would take this one too.
    s.SetInt("UnlockPlayer10", 3);
    s.SetString("PlayerName", "Ada");
    s.DeleteKey("UnlockPlayer1");
    s.DeleteKey("NeverThere");
    this->Restart();
    EXPECT_FALSE(this->store->HasKey("UnlockPlayer1"));
    // Expected in alphabetical order, though PlayerName was written last.
    EXPECT_EQ(this->store->Keys(), (std::vector<std::string>{"PlayerName", "UnlockPlayer10"}));
    this->store->DeleteAll();
    this->Restart();
    EXPECT_TRUE(this->store->Keys().empty());
    this->store->SetInt("FirstRun", 3);
    this->Restart();
    EXPECT_EQ(this->store->GetInt("FirstRun"), 3) << "the store works after being erased";
}

// Sets an environment variable for one scope, or unsets it when the value is null, and puts the
// old state back at the end. The name is kept as a bare pointer, so it must outlive the object;
// the tests pass literals.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, since setenv and unsetenv may invalidate what getenv returned.
            old_ = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PreferenceStore, DefaultProfileLivesInTheUsersDataFolder) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(PreferenceStore::DefaultProfilePath(), "/data/home/sniper/profile.db");
    }
    {
        // Unset, so that the path must fall back to .local/share under HOME, whatever the machine
        // running the test has set.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/ada");
        EXPECT_EQ(PreferenceStore::DefaultProfilePath(), "/home/ada/.local/share/sniper/profile.db");
    }
    EXPECT_EQ(PreferenceStore::ProfilePathIn("/tmp/p"), "/tmp/p/profile.db");
}

TEST(PreferenceStore, EveryAppStartsOnAFreshMemoryStore) {
    std::optional<engine::Engine> first(std::in_place);
    auto installed = std::make_shared<engine::MemoryPreferenceStore>();
    PreferenceStore::Install(installed);
    PreferenceStore::Current().SetInt("Cash", 500);
    EXPECT_EQ(installed->GetInt("Cash"), 500);
    first.reset();

    engine::Engine second;
    // The test still holds the first store, so its address cannot be reused and a different
    // pointer proves a different store.
    EXPECT_NE(PreferenceStore::CurrentShared(), installed);
    EXPECT_FALSE(PreferenceStore::Current().HasKey("Cash"));
}

}  // namespace
