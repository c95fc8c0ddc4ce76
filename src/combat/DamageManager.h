#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/weaponkit/DamageReceiver.h"

// A shootable character's hit points: takes the hit zones' damage, notices death, swaps the living
// character for its dead body and raises the flags the mission rules read.
class DamageManager : public engine::DamageReceiver {
  public:
    // A damaging hit on a living character through one of its zones: which part, the zone's suffix,
    // and whether the hit brought the character down. The play screen answers every shot with it.
    struct Struck {
        const DamageManager& character;
        const engine::Node& part;
        int suffix;
        bool killed;
    };
    // Installed by whoever answers shots on screen. Cleared when: the app starts, or its installer goes.
    static std::function<void(const Struck&)> onStruck;

    // Set once when a non-player character dies; never cleared.
    bool isDead = false;
    // The last body-zone hit was a head shot. Overwritten by every body-zone hit.
    bool isHeadShot = false;
    std::vector<engine::Template> deadbody;
    float DeadBodyLifeTime = 60.0f;
    // Kept for the design: filled, but nothing plays it.
    std::vector<engine::AudioClipPtr> hitsound;
    int hp = 100;
    // Kept for the design: nothing reads it.
    int GiveScore = 10;
    // Cleared when: never; each damaging hit overwrites these.
    float distancedamage = 0.0f;
    bool IsPlayer = false;
    int deadsuffix = 0;
    glm::vec3 hitvelocity{0.0f};
    engine::Ref<engine::Node> hitobject;
    glm::vec3 hitpoint{0.0f};

    virtual void AfterDead(int suffix);
    virtual bool ApplyDamage(int damage, glm::vec3 velosity, engine::Node* hit, float distance);
    bool ApplyDamage(int damage, glm::vec3 velosity, engine::Node* hit, float distance, int suffix) override;

    void Dead(int suffix);
    void ShotDetector(bool value) override;
    void CopyTransformsRecurse(engine::Node& src, engine::Node& dst);

    void Update() override;

  private:
    void SendOnHit();
    void ReportStruck(const engine::Node* part, int suffix) const;
    void SpawnDeadBody();
    void ReportHeadShotTotal();
    void HitPartReceives(engine::Node& part);
};
