/*
 * Carries a hit from a zone through to the dead body. ApplyDamage records the hit, tells the
 * listeners and lowers hp; the death itself waits for Update, which calls Dead once hp is zero or
 * less. Dead and its helpers work from what the last recorded hit left in the fields: the suffix,
 * the struck part and the velocity, which becomes the push on the matching part of the spawned
 * body.
 */
#include "combat/DamageManager.h"

#include <cstdint>

#include "combat/Haptics.h"
#include "platform/core/AppStatics.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/physics/RigidBody.h"
#include "platform/weaponkit/BulletCameraBase.h"
#include "platform/weaponkit/HitListener.h"
#include "profile/PlayerPrefsManager.h"
#include "services/PlayServices.h"

std::function<void(const DamageManager::Struck&)> DamageManager::onStruck;

namespace {
engine::AppStatics::OnAppStart resetStruck{[] { DamageManager::onStruck = nullptr; }};
}

bool DamageManager::ApplyDamage(int damage, glm::vec3 velosity, engine::Node* hit, float distance) {
    // Hits after the fatal one change nothing, so the killing shot's part and velocity are still
    // there when Update spawns the body.
    if (hp <= 0) {
        return true;
    }
    hitvelocity = velosity;
    hitobject = engine::Ref<engine::Node>(hit);
    SendOnHit();
    distancedamage = distance;
    hp -= damage;
    return hp <= 0;
}

bool DamageManager::ApplyDamage(int damage, glm::vec3 velosity, engine::Node* hit, float distance,
                                int suffix) {
    if (hp <= 0) {
        return true;
    }
    hitvelocity = velosity;
    hitobject = engine::Ref<engine::Node>(hit);
    deadsuffix = suffix;
    SendOnHit();
    distancedamage = distance;
    hp -= damage;
    // Sent after the subtraction so that killed is right: hp 30 less damage 40 is -10, a kill. The
    // overload without a suffix sends no report and leaves deadsuffix as it was.
    ReportStruck(hit, suffix);
    return hp <= 0;
}

void DamageManager::ReportStruck(const engine::Node* part, int suffix) const {
    if (!part || IsPlayer) {
        return;
    }
    Haptics::Buzz();
    if (onStruck) {
        onStruck(Struck{*this, *part, suffix, hp <= 0});
    }
}

void DamageManager::SendOnHit() {
    const auto& components = node().components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (auto* listener = dynamic_cast<engine::HitListener*>(components[i].get())) {
            listener->OnHit();
        }
    }
}

void DamageManager::ShotDetector(bool value) {
    isHeadShot = value;
    if (!value) {
        return;
    }
    PlayerPrefsManager::SetHeadshot(1);
    ReportHeadShotTotal();
}

void DamageManager::ReportHeadShotTotal() {
    if (PlayServices* services = PlayServices::instance.get()) {
        services->Leaderboard_HeadShots(static_cast<int64_t>(PlayerPrefsManager::GetHeadshot()));
    }
}

void DamageManager::Update() {
    if (hp <= 0) {
        Dead(deadsuffix);
    }
}

void DamageManager::Dead(int suffix) {
    SpawnDeadBody();
    engine::Destroy(node(), 1.0);
    node().SetActive(false);
    if (!IsPlayer) {
        AfterDead(suffix);
    }
}

void DamageManager::AfterDead(int) {
    isDead = true;
}

void DamageManager::SpawnDeadBody() {
    // With no body to choose from, the character simply disappears.
    if (deadbody.empty()) {
        return;
    }
    const int index = engine::Random::Range(0, static_cast<int>(deadbody.size()));
    engine::Node& body = engine::Spawn(deadbody[index], node().Position(), node().Rotation());
    CopyTransformsRecurse(node(), body);
    engine::Destroy(body, DeadBodyLifeTime);
}

// Walks the dead body's parts and poses each from the living child of the same name. A part with
// no namesake keeps its own pose, and nothing beneath it is visited.
void DamageManager::CopyTransformsRecurse(engine::Node& src, engine::Node& dst) {
    dst.SetRotation(src.Rotation());
    dst.SetPosition(src.Position());
    for (int i = 0; i < dst.ChildCount(); ++i) {
        engine::Node& part = *dst.Child(i);
        if (engine::Node* living = src.Child(part.name())) {
            CopyTransformsRecurse(*living, part);
        }
    }
    // Compared by name because hitobject belongs to the living character, while dst is in the dead
    // body.
    if (hitobject && dst.name() == hitobject->name()) {
        HitPartReceives(dst);
    }
}

void DamageManager::HitPartReceives(engine::Node& part) {
    if (auto* camera = engine::FindFirst<engine::BulletCameraBase>()) {
        camera->SetLookTarget(part);
    }
    if (auto* body = part.GetComponent<engine::RigidBody>()) {
        body->AddImpulse(hitvelocity);
    }
}
