#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// What a key currently holds.
enum class PreferenceType { None, Int, Float, String };

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceEntries = std::vector<std::pair<std::string, PreferenceValue>>;

// One change of a write made together: a set, or an add to the int a key holds (made inside the
// store, as AddInt does).
struct PreferenceChange {
    enum class Kind { Set, Add };
    std::string key;
    PreferenceValue value;  // for Add, the int to add
    Kind kind = Kind::Set;
};
using PreferenceChanges = std::vector<PreferenceChange>;

// How hard a write holds on. Normal survives the game being killed; Lasting also survives the
// power going (a dying battery) once the write has returned, at the cost of waiting for the disk.
enum class WriteSafety { Normal, Lasting };

// The persistent key-value store behind the player's profile. Each key holds
// one int, float or string. A read of a missing key, or of a key holding
// another type, gives the caller's absent value: the store throws no errors,
// and says through SaveProblem when changes cannot be kept.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual int GetInt(std::string_view key, int absent = 0) const = 0;
    virtual float GetFloat(std::string_view key, float absent = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view absent = {}) const = 0;

    // A set replaces whatever the key held, of any type.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Adds to the int a key holds (anything else counts as 0) inside the store, so two writers
    // never lose each other's increments. Stops at the int's limits instead of wrapping.
    // Returns the new value.
    virtual int AddInt(std::string_view key, int delta) = 0;
    // Sets every entry, in order, as one write: after a crash or a failed write either all of
    // them are in the store or none is.
    virtual void SetTogether(const PreferenceEntries& entries) = 0;
    // Makes every change, in order, as one write, all or none as SetTogether. This one answers
    // the adds from what it reads and hands the sets to SetTogether; a store that can add inside
    // its own write does better.
    virtual void WriteTogether(const PreferenceChanges& changes, WriteSafety safety = WriteSafety::Normal);
    // Called by the app about once a second of play: a store holding changes its storage refused
    // tries them again, so they reach it without waiting for the next change.
    virtual void RetryHeldChanges() {}

    virtual bool HasKey(std::string_view key) const = 0;
    virtual PreferenceType TypeOf(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key, sorted (for dumps and tests).
    virtual std::vector<std::string> Keys() const = 0;
    // Why changes are not reaching permanent storage right now, in words a player can read
    // ("the disk is full"); empty while they are. The store keeps the changes and keeps trying.
    virtual const std::string& SaveProblem() const;

    // The store the app installed. Cleared when: an app starts (back to a fresh
    // in-memory store, so a test never sees another test's profile).
    static PreferenceStore& Current();
    static std::shared_ptr<PreferenceStore> CurrentShared();
    static void Install(std::shared_ptr<PreferenceStore> store);

    // Where the profile lives unless the player moves it:
    // $XDG_DATA_HOME/sniper/profile.db, else ~/.local/share/sniper/profile.db.
    static std::filesystem::path DefaultProfilePath();
    // The profile file inside a folder given on the command line.
    static std::filesystem::path ProfilePathIn(const std::filesystem::path& directory);
};

}  // namespace engine
