#pragma once

#include "missions/LevelTwoA.h"

// The warehouse standoff plays by the bank standoff's rules.
class LevelEight : public LevelTwoA {};
