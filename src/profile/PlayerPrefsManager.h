#pragma once

#include <functional>
#include <string>
#include <string_view>

// The player's profile: every value the game keeps between launches, one key
// each in the installed preference store. Stateless: every getter reads the
// store and every setter writes it at once; nothing is cached here (only the
// writes of a WriteTogether wait, until it returns).
//
// Integer values are plain 32-bit. The adding setters add inside the store, so
// two copies of the game on one profile never lose each other's increments, and
// they stop at the int's limits instead of wrapping.
class PlayerPrefsManager {
  public:
    static constexpr std::string_view FirstRunPref = "FirstRun";
    static constexpr std::string_view IsGDPRSetPref = "IsGDPRSet";
    static constexpr std::string_view GDPRValuePref = "GDPRValue";
    static constexpr std::string_view AmbientSoundPref = "AmbientSound";
    static constexpr std::string_view AmbientMusicPref = "AmbientMusic";
    static constexpr std::string_view AmbientColorPref = "AmbientColor";
    static constexpr std::string_view QualityPref = "Quality";
    static constexpr std::string_view ResolutionPref = "Resolution";
    static constexpr std::string_view AdaptiveScalePref = "AdaptiveScale";
    static constexpr std::string_view PlayerNamePref = "PlayerName";
    static constexpr std::string_view IsPlayerNameSetPref = "IsPlayerNameSet";
    static constexpr std::string_view CashPref = "Cash";
    static constexpr std::string_view HeadshotPref = "Headshot";
    static constexpr std::string_view MapPref = "Map";
    static constexpr std::string_view CurrentLevelOfStoryOnePref = "CurrentLevelOfStoryOne";
    static constexpr std::string_view CurrentLevelOfStoryTwoPref = "CurrentLevelOfStoryTwo";
    static constexpr std::string_view LevelsOfStory_OnePref = "LevelsOfStory_One";
    static constexpr std::string_view LevelsOfStory_TwoPref = "LevelsOfStory_Two";
    static constexpr std::string_view CurrentlySelectedPlayerPref = "CurrentlySelectedPlayer";
    static constexpr std::string_view CurrentlySelectedSkinPref = "CurrentlySelectedSkin";
    // Followed directly by the sniper index in decimal: "UnlockPlayer0", "UnlockPlayer10".
    static constexpr std::string_view UnlockPlayerPref = "UnlockPlayer";
    // Followed by the story-one mission index in decimal: the most head-shot kills of a win there.
    static constexpr std::string_view HeadShotsOfMissionPref = "HeadShotsOfMission";
    static constexpr std::string_view RateGamePref = "RateGame";
    static constexpr std::string_view SensitivityPref = "Sensitivity";
    // Tilt to aim: on (Yes) or off, and degrees of view per degree the phone turns.
    static constexpr std::string_view TiltAimPref = "TiltAim";
    static constexpr std::string_view TiltSensitivityPref = "TiltSensitivity";
    // The player's own places for the play screen's controls (text, empty when never saved) and
    // whether they are the left-handed mirror (Yes) of those places.
    static constexpr std::string_view ControlLayoutPref = "ControlLayout";
    static constexpr std::string_view ControlLayoutMirroredPref = "ControlLayoutMirrored";
    static constexpr std::string_view TutorialPref = "SwipeTut";
    static constexpr std::string_view NextPref = "Next";
    static constexpr std::string_view EnergyPref = "Energy";
    static constexpr std::string_view LastChestOpenPref = "LastChestOpen";

    // Two-state values store this for yes.
    static constexpr int Yes = 3;

    static int GetFirstRun();
    static void SetFirstRun(int value);
    static void SetIsGDPRSet(int value);
    static int GetGDPRValue();
    static void SetGDPRValue(int value);

    static int GetAmbientSound();
    static void SetAmbientSound(int value);
    static int GetAmbientMusic();
    static void SetAmbientMusic(int value);
    static int GetAmbientColor();
    static void SetAmbientColor(int value);
    static int GetQuality();
    static void SetQuality(int value);
    static int GetResolution();
    static void SetResolution(int value);
    // `absent` for a profile that never chose: the default differs by platform.
    static int GetAdaptiveScale(int absent);
    static void SetAdaptiveScale(int value);

    static std::string GetPlayerName();
    static void SetPlayerName(std::string_view value);
    static int GetIsPlayerNameSet();
    static void SetIsPlayerNameSet(int value);

    static int GetCash();
    // Adds `value` to the balance; there is no absolute set.
    static void SetCash(int value);
    // Subtracts without checking the balance: the caller checks.
    static void DeductCash(int value);
    static int GetHeadshot();
    // Adds `value` to the running total.
    static void SetHeadshot(int value);

    static int GetMap();
    static void SetSMap(int value);
    static int GetCurrentLevelOfStoryOne();
    static void SetCurrentLevelOfStoryOne(int value);
    static int GetCurrentLevelOfStoryTwo();
    static void SetCurrentLevelOfStoryTwo(int value);
    static int GetLevelsOfStory_One();
    static void SetLevelsOfStory_One(int value);
    static int GetLevelsOfStory_Two();
    static void SetLevelsOfStory_Two(int value);

    static int GetCurrentlySelectedPlayer();
    static void SetCurrentlySelectedPlayer(int value);
    static int GetCurrentlySelectedSkinPref();
    static void SetCurrentlySelectedSkinPref(int value);
    static int GetUnlockPlayer(int index);
    static void SetUnlockPlayer(int index, int value);
    static int GetHeadShotsOfMission(int index);
    static void SetHeadShotsOfMission(int index, int value);

    static int GetRateGame();
    static void SetRateGame(int value);
    static float GetSensitivity();
    static void SetSensitivity(float value);
    static int GetTiltAim();
    static void SetTiltAim(int value);
    // kDefaultTiltSensitivity when never set.
    static float GetTiltSensitivity();
    static void SetTiltSensitivity(float value);
    static constexpr float kDefaultTiltSensitivity = 1.0f;
    static std::string GetControlLayout();
    static void SetControlLayout(std::string_view value);
    static int GetControlLayoutMirrored();
    static void SetControlLayoutMirrored(int value);
    static void SetTutorials(int value);
    static int GetNext();
    static void SetNext(int value);
    static int GetEnergy();
    static void SetEnergy(int value);
    // Decimal text of a local tick count; "0" when never written.
    static std::string GetLastChestOpen();
    static void SetLastChestOpen(std::string_view value);

    // Erases every entry of the store, profile and all.
    static void DeleteAllData();

    // Runs `writes` (calls of the setters above) as one write to the store, the adds still made
    // inside it: after a crash or a full disk, either all of them are in the profile or none is.
    // Getters inside see them. A write that touches cash, story progress or an owned sniper, here
    // or on its own, is synced to the disk before it returns, so it outlives a power cut.
    static void WriteTogether(const std::function<void()>& writes);
    // Whether the profile holds any value under `key`.
    static bool HasValue(std::string_view key);

    // The key of one sniper's ownership flag.
    static std::string UnlockPlayerKey(int index);
};
