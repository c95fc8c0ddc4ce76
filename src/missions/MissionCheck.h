#pragma once

#include <string>

struct MissionEntry;
enum class MissionRole;

// What makes a mission entry unplayable beyond its shape: a rule script that would run with an
// empty reference (a target, hostage, police bar, path), a bind to a field the script does not
// have, a route of fewer than two points, a gunman firing on no bar, a rider on no vehicle, or a
// script that fits itself to its mission's trigger zone with none given.
class MissionCheck {
  public:
    // The first problem found, in words for the refusal; empty when the entry is sound.
    static std::string Problem(const MissionEntry& entry);
    // The roles whose death the briefing says fails the mission (hostage, civilian, police).
    static bool IsProtectedRole(MissionRole role);
};
