#pragma once

// Which screen a tutorial teaches; the profile's tutorial marker stores these integers.
enum class WhichTutorial { MainMenu = 0, WeaponSelection = 1, LevelSelection = 2, GamePlay = 3 };
