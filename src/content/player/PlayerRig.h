#pragma once

namespace engine {
class Node;
}

namespace content {

// The player's sniper: body, head with the eye camera, the four rifles of the shop in its order,
// the input controller, and the bullet camera with its tap-to-skip layer.
class PlayerRig {
  public:
    // Builds the sniper under a mission's player post, standing on it and looking the post's way.
    // Returns the sniper's root ("Sniper").
    static engine::Node& Build(engine::Node& post);
    // The rifles the player has bought (the first comes with a fresh profile).
    static bool OwnsRifle(int index);
    static int OwnedRifleCount();
};

}  // namespace content
