/*
 * Reads and writes the player's profile through the installed preference store, one entry per
 * value. Setters build a PreferenceChange and hand it to Write, which sends it to the store at
 * once or, while WriteTogether runs, appends it to the list that `collecting` points to. The
 * integer and float getters look through that list before asking the store, so code inside a batch
 * reads its own pending numbers. When the outermost WriteTogether ends, the list goes to the store
 * in one call, with a write safety chosen from the keys it touches.
 */
#include "profile/PlayerPrefsManager.h"

#include <limits>
#include <optional>
#include <utility>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using engine::PreferenceChange;
using engine::PreferenceValue;

// Looked up at each use instead of being kept, so nothing here holds on to a store that has since
// been replaced.
engine::PreferenceStore& store() {
    return engine::PreferenceStore::Current();
}

// The changes of a WriteTogether in progress. Cleared when: that call returns.
engine::PreferenceChanges* collecting = nullptr;

// Money and progress: a phone's battery dying right after the write must not take them back.
bool MovesMoneyOrProgress(std::string_view key) {
    using P = PlayerPrefsManager;
    // The unlock keys carry an index after the prefix, so they are matched by their start:
    // "UnlockPlayer0" and "UnlockPlayer10" both count. A new key that must outlive a power cut has
    // to be added here, since both single writes and batches decide by this test.
    return key == P::CashPref || key == P::LevelsOfStory_OnePref || key == P::LevelsOfStory_TwoPref ||
           key.starts_with(P::UnlockPlayerPref);
}

// A batch is written with one safety for all of it, so a single money or progress key among the
// changes is enough to make the whole batch Lasting.
engine::WriteSafety SafetyFor(const engine::PreferenceChanges& changes) {
    for (const PreferenceChange& change : changes) {
        if (MovesMoneyOrProgress(change.key)) {
            return engine::WriteSafety::Lasting;
        }
    }
    return engine::WriteSafety::Normal;
}

// What `key` holds once the collected changes are made; nothing when none of them touches it.
std::optional<PreferenceValue> Collected(std::string_view key) {
    if (!collecting) {
        return std::nullopt;
    }
    // Replays the list in order, as later changes build on earlier ones. With 50 cash in the
    // store, a pending add of 20 gives 70 and a further add of -5 gives 65; a Set in between would
    // discard what came before it.
    std::optional<PreferenceValue> value;
    for (const PreferenceChange& change : *collecting) {
        if (change.key != key) {
            continue;
        }
        if (change.kind == PreferenceChange::Kind::Set) {
            value = change.value;
            continue;
        }
        // Only the first change to a key needs the stored number as its base; after that the
        // running value is used. A pending value that is not an int counts as 0. The sum
        // saturates, so a balance read inside a batch does not wrap either.
        const int* held = value ? std::get_if<int>(&*value) : nullptr;
        const int base = value ? (held ? *held : 0) : store().GetInt(key, 0);
        value = engine::MemoryPreferenceStore::SaturatingAdd(base, std::get<int>(change.value));
    }
    return value;
}

// A pending value wins over the stored one. If it is of another type, the caller gets `absent`,
// not a conversion.
int GetInt(std::string_view key, int absent = 0) {
    if (const std::optional<PreferenceValue> held = Collected(key)) {
        const int* value = std::get_if<int>(&*held);
        return value ? *value : absent;
    }
    return store().GetInt(key, absent);
}

float GetFloat(std::string_view key, float fallback) {
    if (const std::optional<PreferenceValue> held = Collected(key)) {
        const float* value = std::get_if<float>(&*held);
        return value ? *value : fallback;
    }
    return store().GetFloat(key, fallback);
}

// The order of the tests matters. An open batch takes every change, whatever its key; outside one,
// a money or progress change goes as a batch of one, because that call is the one that is given a
// safety. Adds are picked out before the tests by type, since an add also carries an int and would
// otherwise be stored as an absolute value.
void Write(PreferenceChange change) {
    if (collecting) {
        collecting->push_back(std::move(change));
    } else if (MovesMoneyOrProgress(change.key)) {
        store().WriteTogether({std::move(change)}, engine::WriteSafety::Lasting);
    } else if (change.kind == PreferenceChange::Kind::Add) {
        store().AddInt(change.key, std::get<int>(change.value));
    } else if (const int* i = std::get_if<int>(&change.value)) {
        store().SetInt(change.key, *i);
    } else if (const float* f = std::get_if<float>(&change.value)) {
        store().SetFloat(change.key, *f);
    } else {
        store().SetString(change.key, std::get<std::string>(change.value));
    }
}

// Copies the key into the change, so a key built on the fly, such as an unlock key, may end before
// a batch is written.
void Set(std::string_view key, PreferenceValue value) {
    Write(PreferenceChange{std::string(key), std::move(value), PreferenceChange::Kind::Set});
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

// Balances and totals are added to inside the store, so a second writer's change is never lost,
// and they stop at the int's limits: earning must never wrap a balance negative.
void AddInt(std::string_view key, int delta) {
    Write(PreferenceChange{std::string(key), delta, PreferenceChange::Kind::Add});
}

}  // namespace

using P = PlayerPrefsManager;

int P::GetFirstRun() {
    return GetInt(FirstRunPref);
}
void P::SetFirstRun(int value) {
    SetInt(FirstRunPref, value);
}
void P::SetIsGDPRSet(int value) {
    SetInt(IsGDPRSetPref, value);
}
int P::GetGDPRValue() {
    return GetInt(GDPRValuePref);
}
void P::SetGDPRValue(int value) {
    SetInt(GDPRValuePref, value);
}

int P::GetAmbientSound() {
    return GetInt(AmbientSoundPref);
}
void P::SetAmbientSound(int value) {
    SetInt(AmbientSoundPref, value);
}
int P::GetAmbientMusic() {
    return GetInt(AmbientMusicPref);
}
void P::SetAmbientMusic(int value) {
    SetInt(AmbientMusicPref, value);
}
int P::GetAmbientColor() {
    return GetInt(AmbientColorPref);
}
void P::SetAmbientColor(int value) {
    SetInt(AmbientColorPref, value);
}
int P::GetQuality() {
    return GetInt(QualityPref);
}
void P::SetQuality(int value) {
    SetInt(QualityPref, value);
}
int P::GetResolution() {
    return GetInt(ResolutionPref);
}
void P::SetResolution(int value) {
    SetInt(ResolutionPref, value);
}
// The caller's default is handed through to the lookup, so a stored 0 stays distinct from a
// profile with no entry.
int P::GetAdaptiveScale(int absent) {
    return GetInt(AdaptiveScalePref, absent);
}
void P::SetAdaptiveScale(int value) {
    SetInt(AdaptiveScalePref, value);
}

std::string P::GetPlayerName() {
    return store().GetString(PlayerNamePref, "");
}
// The text is copied because the change may wait in a batch after the caller's view has ended.
void P::SetPlayerName(std::string_view value) {
    Set(PlayerNamePref, std::string(value));
}
int P::GetIsPlayerNameSet() {
    return GetInt(IsPlayerNameSetPref);
}
void P::SetIsPlayerNameSet(int value) {
    SetInt(IsPlayerNameSetPref, value);
}

int P::GetCash() {
    return GetInt(CashPref);
}
// Being an add, this can run several times in one WriteTogether and each amount counts: rewards of
// 100 and 50 raise the balance by 150.
void P::SetCash(int value) {
    AddInt(CashPref, value);
}
// A price of 30 becomes an add of -30, so spending takes the same path as earning. A negative
// price raises the balance.
void P::DeductCash(int value) {
    // The one price no int can negate is taken as the largest there is; the balance stops at
    // the lowest int either way.
    AddInt(CashPref, value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value);
}
int P::GetHeadshot() {
    return GetInt(HeadshotPref);
}
// This key does not ask for Lasting by itself; written in the same batch as cash, it shares that
// batch's safety.
void P::SetHeadshot(int value) {
    AddInt(HeadshotPref, value);
}

int P::GetMap() {
    return GetInt(MapPref);
}
void P::SetSMap(int value) {
    SetInt(MapPref, value);
}
int P::GetCurrentLevelOfStoryOne() {
    return GetInt(CurrentLevelOfStoryOnePref);
}
void P::SetCurrentLevelOfStoryOne(int value) {
    SetInt(CurrentLevelOfStoryOnePref, value);
}
int P::GetCurrentLevelOfStoryTwo() {
    return GetInt(CurrentLevelOfStoryTwoPref);
}
void P::SetCurrentLevelOfStoryTwo(int value) {
    SetInt(CurrentLevelOfStoryTwoPref, value);
}
int P::GetLevelsOfStory_One() {
    return GetInt(LevelsOfStory_OnePref);
}
// Replaces the stored number, even with a lower one, so the caller passes the value to keep and
// not a step.
void P::SetLevelsOfStory_One(int value) {
    SetInt(LevelsOfStory_OnePref, value);
}
int P::GetLevelsOfStory_Two() {
    return GetInt(LevelsOfStory_TwoPref);
}
void P::SetLevelsOfStory_Two(int value) {
    SetInt(LevelsOfStory_TwoPref, value);
}

int P::GetCurrentlySelectedPlayer() {
    return GetInt(CurrentlySelectedPlayerPref);
}
void P::SetCurrentlySelectedPlayer(int value) {
    SetInt(CurrentlySelectedPlayerPref, value);
}
int P::GetCurrentlySelectedSkinPref() {
    return GetInt(CurrentlySelectedSkinPref);
}
void P::SetCurrentlySelectedSkinPref(int value) {
    SetInt(CurrentlySelectedSkinPref, value);
}

// Index 3 gives "UnlockPlayer3". The prefix must stay in front, because MovesMoneyOrProgress
// recognises ownership by it. The index is not range-checked.
std::string P::UnlockPlayerKey(int index) {
    return std::string(UnlockPlayerPref) + std::to_string(index);
}
int P::GetUnlockPlayer(int index) {
    return GetInt(UnlockPlayerKey(index));
}
void P::SetUnlockPlayer(int index, int value) {
    SetInt(UnlockPlayerKey(index), value);
}

int P::GetHeadShotsOfMission(int index) {
    return GetInt(std::string(HeadShotsOfMissionPref) + std::to_string(index));
}
void P::SetHeadShotsOfMission(int index, int value) {
    SetInt(std::string(HeadShotsOfMissionPref) + std::to_string(index), value);
}

int P::GetRateGame() {
    return GetInt(RateGamePref);
}
void P::SetRateGame(int value) {
    SetInt(RateGamePref, value);
}
float P::GetSensitivity() {
    return GetFloat(SensitivityPref, 0.0f);
}
void P::SetSensitivity(float value) {
    Set(SensitivityPref, value);
}
int P::GetTiltAim() {
    return GetInt(TiltAimPref);
}
void P::SetTiltAim(int value) {
    SetInt(TiltAimPref, value);
}
std::string P::GetControlLayout() {
    return store().GetString(ControlLayoutPref, "");
}
void P::SetControlLayout(std::string_view value) {
    Set(ControlLayoutPref, std::string(value));
}
int P::GetControlLayoutMirrored() {
    return GetInt(ControlLayoutMirroredPref);
}
void P::SetControlLayoutMirrored(int value) {
    SetInt(ControlLayoutMirroredPref, value);
}
float P::GetTiltSensitivity() {
    return GetFloat(TiltSensitivityPref, kDefaultTiltSensitivity);
}
void P::SetTiltSensitivity(float value) {
    Set(TiltSensitivityPref, value);
}
void P::SetTutorials(int value) {
    SetInt(TutorialPref, value);
}
int P::GetNext() {
    return GetInt(NextPref);
}
void P::SetNext(int value) {
    SetInt(NextPref, value);
}
int P::GetEnergy() {
    return GetInt(EnergyPref);
}
void P::SetEnergy(int value) {
    SetInt(EnergyPref, value);
}
std::string P::GetLastChestOpen() {
    return store().GetString(LastChestOpenPref, "0");
}
void P::SetLastChestOpen(std::string_view value) {
    Set(LastChestOpenPref, std::string(value));
}

void P::DeleteAllData() {
    store().DeleteAll();
}

// A pending change counts as a value too, even an add to a key the store does not hold yet.
bool P::HasValue(std::string_view key) {
    return Collected(key).has_value() || store().HasKey(key);
}

void P::WriteTogether(const std::function<void()>& writes) {
    // A nested call joins the batch already open: its changes are written when the outermost call
    // ends, not when this one returns.
    if (collecting) {
        writes();
        return;
    }
    engine::PreferenceChanges changes;
    collecting = &changes;
    // `changes` is a local, so the pointer to it must be cleared on the way out by exception as
    // well. The collected changes are then dropped and none of them reaches the store.
    try {
        writes();
    } catch (...) {
        collecting = nullptr;
        throw;
    }
    // Cleared before the store is called, so a write that throws cannot leave `collecting`
    // pointing at a list that is gone.
    collecting = nullptr;
    if (!changes.empty()) {
        store().WriteTogether(changes, SafetyFor(changes));
    }
}
