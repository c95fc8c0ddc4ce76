#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

class DamageReceiver;
class HitZone;

// A bullet as it leaves the barrel.
struct BulletShot {
    glm::vec3 origin{0.0f};
    glm::vec3 velocity{0.0f, 0.0f, -800.0f};  // metres per second
    int damage = 100;
    int hitForce = 40;
    int penetration = 0;  // characters it may pass through after the first
    float range = 1500.0f;
};

// Where a bullet's flight ends up (or would), as a prediction tells it.
struct BulletImpact {
    glm::vec3 point{0.0f};
    float time = 0.0f;       // seconds of flight
    Ref<HitZone> zone;       // the zone struck, if any
    bool character = false;  // the zone belongs to a character that takes damage
};

// Flies every bullet in fixed steps of game time: muzzle velocity, the physics world's gravity and
// the drift of the environment's wind. Each step's path is a physics ray cast; a struck hit zone
// takes the hit, a character can be passed through as often as the bullet's penetration allows,
// anything else stops it.
class Ballistics final : public EngineService {
  public:
    struct Flight {
        uint32_t id = 0;
        BulletShot shot;
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec3 windAcceleration{0.0f};
        float travelled = 0.0f;
        int passesLeft = 0;
        double stepTime = 0.0;  // game time of the last step
        bool alive = true;
        glm::vec3 endPoint{0.0f};  // where it stopped, once not alive
        double endedAt = 0.0;      // real time it stopped
        // Receivers hit, so one body is not hit twice by one bullet (empty: it struck nobody).
        std::vector<ObjectId> struck;
    };

    Ballistics();
    ~Ballistics() override;

    static Ballistics& Get() { return Service<Ballistics>(); }

    // Told once when a bullet's flight ends, struck characters or not (a shot that struck none is a
    // miss). Cleared when: the app starts, or its installer goes.
    static std::function<void(const Flight&)> onFlightEnded;

    // How strongly a cross wind pushes a bullet sideways (per second: acceleration = coupling x
    // the wind across the shot).
    float windCoupling = 1.0f;

    uint32_t Launch(const BulletShot& shot);
    // One fixed step for every bullet in flight. The engine calls it after each fixed step.
    void Step(float seconds);
    // The flight of a bullet still in the air or recently ended; null once forgotten.
    const Flight* Find(uint32_t id) const;
    // Where the bullet is now, between its last step and the next.
    std::optional<glm::vec3> PositionNow(uint32_t id) const;
    int inFlight() const;
    // Flies a copy of the shot through the world without touching anything: where it would end.
    BulletImpact Predict(const BulletShot& shot, float maxSeconds = 4.0f) const;

  private:
    glm::vec3 WindAcceleration(glm::vec3 direction) const;
    void Advance(Flight& flight, float seconds);
    bool Strike(Flight& flight, glm::vec3 from, glm::vec3 to);
    void Forget();

    // Cleared when: bullets end (kept a little longer for the bullet camera, then dropped).
    std::vector<Flight> flights_;
    uint32_t nextId_ = 1;
    int listener_ = 0;
};

}  // namespace engine
