#pragma once

#include <string>
#include <vector>

namespace engine {

// The figures that make one rifle feel different from another. Scene data: the player rig fills
// one per rifle of the shop.
struct RifleSpec {
    std::string name;
    int damage = 100;           // per hit before the zone's multiplier
    int hitForce = 40;          // impulse handed to the body part that was hit
    float fireInterval = 1.2f;  // seconds from one shot to the next, at least
    float boltTime = 0.8f;      // seconds of bolt cycling after each shot (no shot, no reload)
    int magazineSize = 5;
    float reloadTime = 2.5f;
    float muzzleVelocity = 800.0f;  // metres per second
    // Where the trajectory crosses the sight line again (metres); 0 launches along the sight line.
    float zeroRange = 0.0f;
    // Scope fields of view in degrees, widest first: zoom step +1 narrows the view.
    std::vector<float> zoomFovs{20.0f, 10.0f, 5.0f};
    float recoilPitch = 3.0f;  // degrees the view kicks up with each shot
    float recoilYaw = 0.6f;    // at most this many degrees left or right
    float swayAmount = 0.4f;   // degrees of aim wander at full breath
    // Characters a bullet may pass through after the first one it hits.
    int penetration = 0;
    float range = 1500.0f;  // metres a bullet flies before it is gone
};

}  // namespace engine
