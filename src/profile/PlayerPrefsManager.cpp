#include "profile/PlayerPrefsManager.h"

#include <cstdint>

#include "platform/prefs/PreferenceStore.h"

namespace {

engine::PreferenceStore& store() {
    return engine::PreferenceStore::Current();
}

int GetInt(std::string_view key) {
    return store().GetInt(key, 0);
}

void SetInt(std::string_view key, int value) {
    store().SetInt(key, value);
}

// Balances and totals wrap like the 32-bit ints they are; going through
// unsigned makes the wrap defined instead of undefined behaviour.
int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int WrappingSubtract(int a, int b) {
    return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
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

std::string P::GetPlayerName() {
    return store().GetString(PlayerNamePref, "");
}
void P::SetPlayerName(std::string_view value) {
    store().SetString(PlayerNamePref, value);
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
void P::SetCash(int value) {
    SetInt(CashPref, WrappingAdd(GetCash(), value));
}
void P::DeductCash(int value) {
    SetInt(CashPref, WrappingSubtract(GetCash(), value));
}
int P::GetHeadshot() {
    return GetInt(HeadshotPref);
}
void P::SetHeadshot(int value) {
    SetInt(HeadshotPref, WrappingAdd(GetHeadshot(), value));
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

std::string P::UnlockPlayerKey(int index) {
    return std::string(UnlockPlayerPref) + std::to_string(index);
}
int P::GetUnlockPlayer(int index) {
    return GetInt(UnlockPlayerKey(index));
}
void P::SetUnlockPlayer(int index, int value) {
    SetInt(UnlockPlayerKey(index), value);
}

int P::GetRateGame() {
    return GetInt(RateGamePref);
}
void P::SetRateGame(int value) {
    SetInt(RateGamePref, value);
}
float P::GetSensitivity() {
    return store().GetFloat(SensitivityPref, 0.0f);
}
void P::SetSensitivity(float value) {
    store().SetFloat(SensitivityPref, value);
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
    store().SetString(LastChestOpenPref, value);
}

void P::DeleteAllData() {
    store().DeleteAll();
}
