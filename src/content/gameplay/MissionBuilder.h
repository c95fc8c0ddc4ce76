#pragma once

struct MissionEntry;

namespace engine {
class Node;
}

namespace content {

// Turns one mission entry of data/missions.json into the mission's scene content under its
// mission object: the place, the vehicles and their routes, the characters (riders on their
// vehicles), the trigger zone on the mission object itself (the exit, the parking place), the
// police health bars, and the rule script with every field the entry binds.
//
// Entry fields it reads (the loader has checked them):
//   environment  {sky, wind, ground, props[{name, at, size, color, yaw, shape, solid, windows}]}
//   scenery      {kit, foreground, skyline}: the dressing of the place (PlaceDressing)
//   characters[] {name, role, at, yaw, hp, outfit | "random", wander, hidden, ride, pose, bind,
//                 shoots, shotDamage, route}
//   vehicles[]   {name, kind, at, yaw, color, wheelSpeed, bind, tyres, route}
//   route        {points[[x,y,z(,wait)]], speed, start: "now" | "fire" | "script", fireSpeed,
//                 loop: "once" | "loop" | "pingpong", smooth, bind, events[{at, do[]}]}
//                 where an event does "fail", "board" (the walker gets in and is gone),
//                 "start:NAME" or "stop:NAME" (another route)
//   zones[]      {center, size}: the first is the mission object's own trigger
//   policeBars[] {name, label, bind}
//   ruleSettings {field: number or flag}
class MissionBuilder {
  public:
    static void Build(engine::Node& mission, const MissionEntry& entry);
};

}  // namespace content
