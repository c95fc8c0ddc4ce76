#pragma once

#include "missions/Attire.h"
#include "missions/TargetLookCheck.h"

namespace engine {
class Node;
}

namespace content {

// Dresses a built humanoid (living or dead, they share part names) in a look: recolours the coat
// and trousers it wears, and puts on the hat and bag the look names. Hats and bags are drawn
// only: a bullet goes through them to the head or body it would have hit.
class LookWorn {
  public:
    static void Dress(engine::Node& root, const Attire& attire);
    // The coats and hats each role's own outfits come in, and the crowds' coats, for the check
    // that no one else in a mission wears a target's look.
    static TargetLookCheck::Wardrobe Wardrobe();
};

}  // namespace content
