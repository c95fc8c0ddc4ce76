/*
 * Flies bullets as points under gravity and wind and lets them damage what they hit. Launch adds a
 * Flight; after each fixed step, Step moves the live ones through Advance, which hands the covered
 * segment to Strike for raycasting. An ended flight stays in flights_ so that Find and PositionNow
 * can still answer for it, until Forget drops it. Predict runs the same motion without storing a
 * flight or dealing damage.
 */
#include "platform/weaponkit/Ballistics.h"

#include <algorithm>

#include "platform/core/AppStatics.h"
#include "platform/core/GameClock.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/weaponkit/HitZone.h"
#include "platform/weaponkit/WindHolder.h"

namespace engine {

std::function<void(const Ballistics::Flight&)> Ballistics::onFlightEnded;

namespace {
AppStatics::OnAppStart resetFlightEnded{[] { Ballistics::onFlightEnded = nullptr; }};
// How far past an entry point a bullet resumes after passing through a body.
constexpr float kExitNudge = 0.002f;
// Real seconds an ended flight is remembered (the bullet camera reads where it stopped).
constexpr double kRememberSeconds = 5.0;
// A bullet is gone after this long in the air, whatever its range.
constexpr float kMaxFlightSeconds = 8.0f;
constexpr int kRememberedFlights = 16;

HitZone* ZoneOf(const RaycastHit& hit) {
    return hit.collider ? hit.collider->GetComponent<HitZone>() : nullptr;
}

bool IsCharacter(const HitZone* zone) {
    // Strike dereferences damageManager on the strength of this check, so the null test must stay
    // part of it.
    return zone && zone->kind != HitZone::Kind::Plain && zone->damageManager;
}
}  // namespace

Ballistics::Ballistics() {
    listener_ = Engine::Get().AddListener(FramePhase::AfterFixedStep,
                                          [this] { Step(static_cast<float>(GameClock::kFixedStep)); });
    flights_.reserve(128);
}

Ballistics::~Ballistics() {
    if (Engine::Exists()) {
        Engine::Get().RemoveListener(listener_);
    }
}

// The direction must have unit length, or the projection removes the wrong share of the wind. For
// direction (0,0,1) and wind (3,0,4) the dot product is 4, which leaves (3,0,0) to be scaled by
// windCoupling.
glm::vec3 Ballistics::WindAcceleration(glm::vec3 direction) const {
    const glm::vec3 wind = WindHolder::Current();
    // Only the wind across the shot moves the point of impact; head and tail winds barely matter
    // over our ranges.
    const glm::vec3 across = wind - direction * glm::dot(wind, direction);
    return across * windCoupling;
}

uint32_t Ballistics::Launch(const BulletShot& shot) {
    Flight flight;
    flight.id = nextId_++;
    flight.shot = shot;
    flight.position = shot.origin;
    flight.velocity = shot.velocity;
    const float speed = glm::length(shot.velocity);
    // The wind is sampled once here and holds for the whole flight. A zero velocity has no
    // direction, so it gets no wind.
    flight.windAcceleration = speed > 0.0f ? WindAcceleration(shot.velocity / speed) : glm::vec3(0.0f);
    flight.passesLeft = shot.penetration;
    flight.stepTime = GameClock::now;
    flights_.push_back(std::move(flight));
    return flights_.back().id;
}

void Ballistics::Step(float seconds) {
    for (size_t i = 0; i < flights_.size(); ++i) {
        if (!flights_[i].alive) {
            continue;
        }
        Advance(flights_[i], seconds);
        if (!flights_[i].alive && onFlightEnded) {
            onFlightEnded(flights_[i]);
        }
    }
    Forget();
}

void Ballistics::Advance(Flight& flight, float seconds) {
    const glm::vec3 acceleration = PhysicsWorld::Get().gravity() + flight.windAcceleration;
    const glm::vec3 from = flight.position;
    // Uses the velocity from the start of the step, so it must come before the update below. Speed
    // 100 with acceleration -10 over 0.02 s moves 2 - 0.002 = 1.998 and leaves speed 99.8.
    glm::vec3 to = from + flight.velocity * seconds + 0.5f * acceleration * seconds * seconds;
    flight.velocity += acceleration * seconds;
    flight.stepTime = GameClock::now;

    const float length = glm::distance(from, to);
    const float left = flight.shot.range - flight.travelled;
    // A range of zero or less means no limit. With range 100, 98 travelled and a 3-unit step, the
    // segment is cut to 2/3 of its length, so nothing past the range is struck.
    bool spent = flight.shot.range > 0.0f && length >= left;
    if (spent && length > 0.0f) {
        to = from + (to - from) * (left / length);
    }
    if (Strike(flight, from, to)) {
        return;
    }
    flight.travelled += glm::distance(from, to);
    flight.position = to;
    // Time in the air is estimated as distance over launch speed: at speed 800 the limit falls at
    // 6400 units. The floor of 1 avoids dividing by zero.
    const float airborne = flight.travelled / std::max(1.0f, glm::length(flight.shot.velocity));
    if (spent || airborne > kMaxFlightSeconds) {
        flight.alive = false;
        flight.endPoint = to;
        flight.endedAt = GameClock::realNow;
    }
}

// Follows one step's segment through as many bodies as the bullet can pass. Returns true once the
// bullet has stopped and the flight is closed, false when Advance still has to move it to the
// segment's end.
bool Ballistics::Strike(Flight& flight, glm::vec3 from, glm::vec3 to) {
    PhysicsWorld& world = PhysicsWorld::Get();
    glm::vec3 start = from;
    for (;;) {
        const glm::vec3 path = to - start;
        const float length = glm::length(path);
        if (length <= 1e-5f) {
            return false;
        }
        const glm::vec3 direction = path / length;
        RaycastHit hit;
        if (!world.Raycast(start, direction, hit, length)) {
            return false;
        }
        HitZone* zone = ZoneOf(hit);
        const bool character = IsCharacter(zone);
        // Zones that share a damageManager count as one body. The struck list lasts across steps,
        // so a second zone of that body takes no further damage even in a later step.
        const ObjectId receiver = character ? zone->damageManager->id() : ObjectId{};
        const bool seen = character && std::find(flight.struck.begin(), flight.struck.end(), receiver) !=
                                           flight.struck.end();
        if (!seen && zone) {
            BulletHit strike;
            strike.origin = flight.shot.origin;
            strike.point = hit.point;
            strike.normal = hit.normal;
            strike.direction = glm::normalize(flight.velocity);
            strike.damage = flight.shot.damage;
            strike.hitForce = flight.shot.hitForce;
            zone->OnHit(strike);
        }
        if (character && !seen) {
            flight.struck.push_back(receiver);
        }
        // With one pass left, the first body is damaged and passed, its other zones cost nothing,
        // and the second body is damaged and stops the bullet. Anything that is not a character
        // stops it at once.
        if (character && (seen || flight.passesLeft > 0)) {
            if (!seen) {
                --flight.passesLeft;
            }
            flight.travelled += glm::distance(start, hit.point);
            start = hit.point + direction * kExitNudge;
            continue;
        }
        flight.travelled += glm::distance(start, hit.point);
        flight.alive = false;
        flight.position = hit.point;
        flight.endPoint = hit.point;
        flight.endedAt = GameClock::realNow;
        return true;
    }
}

void Ballistics::Forget() {
    std::erase_if(flights_, [](const Flight& f) {
        return !f.alive && GameClock::realNow - f.endedAt > kRememberSeconds;
    });
    // A long burst must not grow the list without bound: only the latest ended flights are kept.
    int ended = 0;
    // Goes from the newest launch back, so with 20 ended flights the 4 oldest are marked. Id 0 is
    // the removal mark, so no real flight may use it.
    for (auto it = flights_.rbegin(); it != flights_.rend(); ++it) {
        if (!it->alive && ++ended > kRememberedFlights) {
            it->id = 0;
        }
    }
    if (ended > kRememberedFlights) {
        std::erase_if(flights_, [](const Flight& f) { return f.id == 0; });
    }
}

// The pointer leads into flights_, so a later Launch or Step can invalidate it.
const Ballistics::Flight* Ballistics::Find(uint32_t id) const {
    for (const Flight& flight : flights_) {
        if (flight.id == id) {
            return &flight;
        }
    }
    return nullptr;
}

std::optional<glm::vec3> Ballistics::PositionNow(uint32_t id) const {
    const Flight* flight = Find(id);
    if (!flight) {
        return std::nullopt;
    }
    if (!flight->alive) {
        return flight->endPoint;
    }
    // Carries the bullet on in a straight line from its last step, by one fixed step at most.
    const float since =
        static_cast<float>(std::clamp(GameClock::now - flight->stepTime, 0.0, GameClock::kFixedStep));
    return flight->position + flight->velocity * since;
}

int Ballistics::inFlight() const {
    return static_cast<int>(
        std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.alive; }));
}

// Takes the wind at the time of the call and ends at the first collider hit; penetration is not
// considered.
BulletImpact Ballistics::Predict(const BulletShot& shot, float maxSeconds) const {
    BulletImpact impact;
    PhysicsWorld& world = PhysicsWorld::Get();
    const float speed = glm::length(shot.velocity);
    const glm::vec3 acceleration =
        world.gravity() + (speed > 0.0f ? WindAcceleration(shot.velocity / speed) : glm::vec3(0.0f));
    const float dt = static_cast<float>(GameClock::kFixedStep);
    glm::vec3 position = shot.origin;
    glm::vec3 velocity = shot.velocity;
    float travelled = 0.0f;
    for (float t = 0.0f; t < maxSeconds; t += dt) {
        const glm::vec3 next = position + velocity * dt + 0.5f * acceleration * dt * dt;
        const float length = glm::distance(position, next);
        RaycastHit hit;
        if (length > 0.0f && world.Raycast(position, (next - position) / length, hit, length)) {
            impact.point = hit.point;
            // The hit's share of the segment gives its share of the step: 1.5 into a 3-unit
            // segment adds half of dt.
            impact.time = t + dt * (hit.distance / length);
            HitZone* zone = ZoneOf(hit);
            impact.zone = Ref<HitZone>(zone);
            impact.character = IsCharacter(zone);
            return impact;
        }
        velocity += acceleration * dt;
        position = next;
        travelled += length;
        if (shot.range > 0.0f && travelled >= shot.range) {
            break;
        }
    }
    impact.point = position;
    impact.time = maxSeconds;
    return impact;
}

}  // namespace engine
