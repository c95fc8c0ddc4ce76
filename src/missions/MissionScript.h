#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class PathMover;
class Slider;
}  // namespace engine

class DamageManager;
class TyreRotation;

// What every mission's rule script shares: reading its characters, asking the
// mission manager for the outcome, and naming its scene fields so mission data
// can set them and the loader can check that none is missing.
class MissionScript : public engine::Component {
  public:
    // ---- scene fields by name (for the mission builder and the loader's checks) ----
    bool Bind(std::string_view field, engine::Ref<DamageManager> character);
    bool Bind(std::string_view field, engine::Ref<engine::Slider> slider);
    bool Bind(std::string_view field, engine::Ref<engine::PathMover> mover);
    bool Bind(std::string_view field, std::vector<engine::Ref<TyreRotation>> tyres);
    bool SetNumber(std::string_view field, float value);
    bool SetFlag(std::string_view field, bool value);
    // Every reference field the rules read, whether set or not.
    std::vector<std::string> ReferenceFields() const;
    // The reference fields still empty: a mission built without them is misconfigured.
    std::vector<std::string> MissingReferences() const;

    // ---- what the rules read ----
    // A character is dead once its damage manager says so. Dead characters are
    // destroyed a second after they fall, so what was seen is remembered.
    bool Dead(const engine::Ref<DamageManager>& character);
    bool HeadShot(const engine::Ref<DamageManager>& character);
    // A police health bar emptied by the gunmen.
    static bool AtZero(const engine::Ref<engine::Slider>& slider);
    // The fire button, held this frame.
    static bool FireHeld();

    // Tests and tools can watch the requests the rules make; kind is "completed",
    // "failed" or "failed-now". Cleared when the app starts.
    using RequestWatcher = std::function<void(std::string_view kind, float delay)>;
    static void WatchRequests(RequestWatcher watcher);

    // Why a rule fails the mission, in the words the failure screen shows.
    enum class Cause { HostageHit, TargetEscaped, CivilianHit, OfficerDown, NotAHeadShot };
    static const char* CauseText(Cause cause);

    // ---- what the rules ask for (skipped when no mission manager is open) ----
    static void RequestCompleted(float delay);
    static void RequestFailed(float delay, Cause cause);
    static void RequestFailedNow(Cause cause);
    // The character's own path mover, if the character still exists.
    static engine::PathMover* MoverOf(const engine::Ref<DamageManager>& character);
    static void SetSpeed(const engine::Ref<DamageManager>& character, float speed);
    // Enables the character's animator and sets "finished": the relief or surrender pose.
    static void Finish(const engine::Ref<DamageManager>& character);

  protected:
    // A gunman holding a hostage: his fall frees her and wins, hers ends the attempt.
    void WatchGunmanAndHostage(const engine::Ref<DamageManager>& gunman,
                               const engine::Ref<DamageManager>& hostage, bool& gunmanCheck,
                               bool& hostageCheck);

    void Expose(std::string name, engine::Ref<DamageManager>* field);
    void Expose(std::string name, engine::Ref<engine::Slider>* field);
    void Expose(std::string name, engine::Ref<engine::PathMover>* field);
    void Expose(std::string name, std::vector<engine::Ref<TyreRotation>>* field);
    void Expose(std::string name, float* field);
    void Expose(std::string name, bool* field);

  private:
    struct Field {
        std::string name;
        engine::Ref<DamageManager>* character = nullptr;
        engine::Ref<engine::Slider>* slider = nullptr;
        engine::Ref<engine::PathMover>* mover = nullptr;
        std::vector<engine::Ref<TyreRotation>>* tyres = nullptr;
        float* number = nullptr;
        bool* flag = nullptr;
        bool IsReference() const { return character || slider || mover || tyres; }
        bool IsSet() const;
    };
    struct Seen {
        engine::ObjectId id;
        bool dead = false;
        bool headShot = false;
    };
    Field* FindField(std::string_view name);
    Seen& Observe(const engine::Ref<DamageManager>& character);

    // Fixed at construction: the script's own members, by name.
    std::vector<Field> fields_;
    // Cleared when: the mission object is rebuilt with its scene.
    std::vector<Seen> seen_;
};
