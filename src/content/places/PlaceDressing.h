#pragma once

struct MissionEntry;

namespace engine {
class Node;
}

namespace content {

// Turns a mission's "scenery" entry of data/missions.json into the place around its authored
// blocks, from the post to the skyline:
//   scenery {kit, foreground, skyline}
//     kit         street | rooftops | market | cafe | hotel | bank | carpark | busstation |
//                 harbour | avenue | embassy | rooftopbar | warehouse | bridge | site |
//                 stadium | siege | helipad | depot: what stands around the targets
//     foreground  parapet | window | ledge | balcony: what the post looks out over
//     skyline     city | town | harbour | industrial | hills: the far horizon all round
// The hour comes from the environment's sky: dusk and night light windows and lamps, night
// brings the moon up and darkens the skyline against the sky.
//
// Nothing it adds stands between the post and anything a shot must reach (FiringLanes), or
// inside an authored block, vehicle or character. At graphics quality 0 it leaves out every
// other piece of the middle ground, never the post's own surroundings or the targets'.
// Only buildings are solid; the rest is drawn and costs no physics.
class PlaceDressing {
  public:
    // Builds under the mission's "Place" node (node "Scenery"); does nothing without a
    // "scenery" entry. Returns the number of pieces placed.
    static int Build(engine::Node& mission, const MissionEntry& entry);
};

}  // namespace content
