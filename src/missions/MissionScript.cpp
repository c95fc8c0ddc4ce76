/*
 * Holds what rule scripts share: a table of named fields, a memory of which characters have
 * fallen, and the requests that end a mission. A derived script passes its members' addresses to
 * Expose, after which data can fill them through Bind, SetNumber and SetFlag and MissingReferences
 * can report what is still empty. While playing, rules ask Dead or HeadShot, which go through
 * Observe and its records, then call a Request method. Each request goes to the watcher first and
 * then to the game state manager, if there is one.
 */
#include "missions/MissionScript.h"

#include <algorithm>

#include "combat/DamageManager.h"
#include "mission/GameStateManager.h"
#include "missions/TyreRotation.h"
#include "platform/animation/Animator.h"
#include "platform/input/TouchInput.h"
#include "platform/pathmover/PathMover.h"
#include "platform/ui/Slider.h"

#include "platform/core/AppStatics.h"

using engine::Ref;

namespace {
// Cleared when: the app starts.
MissionScript::RequestWatcher& watcher() {
    // A function-local static is built on first use, so the watcher exists however early other
    // static objects reach for it.
    static MissionScript::RequestWatcher w;
    return w;
}
engine::AppStatics::OnAppStart resetWatcher{[] { watcher() = nullptr; }};

// Calling an empty std::function throws, hence the test: having no watcher is the normal case.
void Tell(std::string_view kind, float delay) {
    if (watcher()) {
        watcher()(kind, delay);
    }
}
}  // namespace

void MissionScript::WatchRequests(RequestWatcher w) {
    watcher() = std::move(w);
}

// ---------------------------------------------------------------- fields

bool MissionScript::Field::IsSet() const {
    // Expose fills one pointer per field, so the first non-null one tells the kind and the order
    // of these tests does not matter.
    if (character) {
        return static_cast<bool>(*character);
    }
    if (slider) {
        return static_cast<bool>(*slider);
    }
    if (mover) {
        return static_cast<bool>(*mover);
    }
    if (tyres) {
        // all_of is true for an empty list, so emptiness is tested separately. Four tyres with one
        // empty reference count as not set.
        return !tyres->empty() && std::all_of(tyres->begin(), tyres->end(),
                                              [](const auto& tyre) { return static_cast<bool>(tyre); });
    }
    // Numbers and flags hold a usable value from the start, so they are never reported as missing.
    return true;
}

// Only the address is stored, so the field must live as long as this script and must not move; a
// member of the script itself meets that.
void MissionScript::Expose(std::string name, Ref<DamageManager>* field) {
    fields_.push_back(Field{.name = std::move(name), .character = field});
}
void MissionScript::Expose(std::string name, Ref<engine::Slider>* field) {
    fields_.push_back(Field{.name = std::move(name), .slider = field});
}
void MissionScript::Expose(std::string name, Ref<engine::PathMover>* field) {
    fields_.push_back(Field{.name = std::move(name), .mover = field});
}
void MissionScript::Expose(std::string name, std::vector<Ref<TyreRotation>>* field) {
    fields_.push_back(Field{.name = std::move(name), .tyres = field});
}
void MissionScript::Expose(std::string name, float* field) {
    fields_.push_back(Field{.name = std::move(name), .number = field});
}
void MissionScript::Expose(std::string name, bool* field) {
    fields_.push_back(Field{.name = std::move(name), .flag = field});
}

// The first match wins, so a second field exposed under the same name could not be reached. The
// pointer is into fields_ and is good only until the next Expose.
MissionScript::Field* MissionScript::FindField(std::string_view name) {
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

// False means the name is unknown or belongs to a field of another kind, and nothing is changed.
// Binding an empty reference still returns true; MissingReferences is what reveals it.
bool MissionScript::Bind(std::string_view field, Ref<DamageManager> character) {
    Field* f = FindField(field);
    if (!f || !f->character) {
        return false;
    }
    *f->character = character;
    return true;
}

bool MissionScript::Bind(std::string_view field, Ref<engine::Slider> slider) {
    Field* f = FindField(field);
    if (!f || !f->slider) {
        return false;
    }
    *f->slider = slider;
    return true;
}

bool MissionScript::Bind(std::string_view field, Ref<engine::PathMover> mover) {
    Field* f = FindField(field);
    if (!f || !f->mover) {
        return false;
    }
    *f->mover = mover;
    return true;
}

// Replaces the whole list rather than adding to it.
bool MissionScript::Bind(std::string_view field, std::vector<Ref<TyreRotation>> tyres) {
    Field* f = FindField(field);
    if (!f || !f->tyres) {
        return false;
    }
    *f->tyres = std::move(tyres);
    return true;
}

bool MissionScript::SetNumber(std::string_view field, float value) {
    Field* f = FindField(field);
    if (!f || !f->number) {
        return false;
    }
    *f->number = value;
    return true;
}

bool MissionScript::SetFlag(std::string_view field, bool value) {
    Field* f = FindField(field);
    if (!f || !f->flag) {
        return false;
    }
    *f->flag = value;
    return true;
}

std::vector<std::string> MissionScript::ReferenceFields() const {
    std::vector<std::string> names;
    for (const Field& f : fields_) {
        if (f.IsReference()) {
            names.push_back(f.name);
        }
    }
    return names;
}

std::vector<std::string> MissionScript::MissingReferences() const {
    std::vector<std::string> names;
    for (const Field& f : fields_) {
        if (f.IsReference() && !f.IsSet()) {
            names.push_back(f.name);
        }
    }
    return names;
}

// ---------------------------------------------------------------- reading characters

MissionScript::Seen& MissionScript::Observe(const Ref<DamageManager>& character) {
    // Records are keyed by id because the id can still be read from the reference after the
    // character is gone.
    const engine::ObjectId id = character.id();
    auto it = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.id == id; });
    if (it == seen_.end()) {
        seen_.push_back(Seen{id});
        // push_back may move the records, so the iterator is taken again. For the same reason the
        // returned reference holds only until a later call adds a record.
        it = seen_.end() - 1;
    }
    if (const DamageManager* live = character.get()) {
        // Must be worked out before the record is updated on the next line. It is true only on the
        // first look that finds the character dead, so a head shot is counted once however many
        // rules ask afterwards.
        const bool fell = !it->dead && live->isDead;
        it->dead = it->dead || live->isDead;
        // Refreshed on each look while the character exists; once it is gone the last value seen
        // stays.
        it->headShot = live->isHeadShot;
        GameStateManager* manager = GameStateManager::instance.get();
        if (fell && it->headShot && manager) {
            ++manager->headShotKills;
        }
    } else {
        // Only the dead are removed during a mission. A rule that tests its targets in turn may
        // not have looked at this one before it was gone (a later target fell first).
        it->dead = true;
    }
    return *it;
}

bool MissionScript::Dead(const Ref<DamageManager>& character) {
    // A reference that was never bound has no id. Without this test Observe would find no live
    // object and record it as dead.
    if (!character.id()) {
        return false;
    }
    return Observe(character).dead;
}

bool MissionScript::HeadShot(const Ref<DamageManager>& character) {
    if (!character.id()) {
        return false;
    }
    return Observe(character).headShot;
}

bool MissionScript::AtZero(const Ref<engine::Slider>& slider) {
    // An unbound slider reads as not at zero, so a missing bar cannot trigger a rule.
    return slider && slider->value() == 0.0f;
}

bool MissionScript::FireHeld() {
    return engine::TouchInput::Get().GetButton("Fire1");
}

// ---------------------------------------------------------------- requests

void MissionScript::RequestCompleted(float delay) {
    // Told before the manager is looked up, so a watcher hears the request even when no manager is
    // open.
    Tell("completed", delay);
    if (GameStateManager* manager = GameStateManager::instance.get()) {
        manager->LevelCompleted(delay);
    }
}

const char* MissionScript::CauseText(Cause cause) {
    switch (cause) {
        case Cause::HostageHit:
            return "The hostage was hit.";
        case Cause::TargetEscaped:
            return "The target got away.";
        case Cause::CivilianHit:
            return "A civilian was hit.";
        case Cause::OfficerDown:
            return "The officer went down.";
        case Cause::NotAHeadShot:
            return "The kill was not a head shot.";
    }
    // Reached only by a value outside the enumeration, since each named cause returns above.
    return "";
}

void MissionScript::RequestFailed(float delay, Cause cause) {
    Tell("failed", delay);
    if (GameStateManager* manager = GameStateManager::instance.get()) {
        // The cause is set before the failure is requested, so it is already in place when
        // LevelFailed runs.
        manager->SetFailureCause(CauseText(cause));
        manager->LevelFailed(delay);
    }
}

void MissionScript::RequestFailedNow(Cause cause) {
    Tell("failed-now", 0.0f);
    if (GameStateManager* manager = GameStateManager::instance.get()) {
        manager->SetFailureCause(CauseText(cause));
        manager->LevelFailed();
    }
}

// Null both when the character is gone and when its node has no path mover, so callers need a
// single test.
engine::PathMover* MissionScript::MoverOf(const Ref<DamageManager>& character) {
    DamageManager* live = character.get();
    return live ? live->node().GetComponent<engine::PathMover>() : nullptr;
}

void MissionScript::SetSpeed(const Ref<DamageManager>& character, float speed) {
    if (engine::PathMover* mover = MoverOf(character)) {
        mover->ChangeSpeed(speed);
    }
}

void MissionScript::Finish(const Ref<DamageManager>& character) {
    DamageManager* live = character.get();
    if (!live) {
        return;
    }
    if (auto* animator = live->node().GetComponentInChildren<engine::Animator>(true)) {
        animator->SetEnabled(true);
        animator->SetBool("finished", true);
    }
}

// Meant to be called repeatedly. The caller owns the two flags and must keep them between calls:
// each is set as its fall is first seen, so each outcome is requested once. The survivor gets the
// finished pose, and a win is requested with a delay of 2.5, a loss with 2.0.
void MissionScript::WatchGunmanAndHostage(const Ref<DamageManager>& gunman, const Ref<DamageManager>& hostage,
                                          bool& gunmanCheck, bool& hostageCheck) {
    if (!gunmanCheck && Dead(gunman)) {
        gunmanCheck = true;
        Finish(hostage);
        RequestCompleted(2.5f);
    }
    if (!hostageCheck && Dead(hostage)) {
        hostageCheck = true;
        Finish(gunman);
        RequestFailed(2.0f, Cause::HostageHit);
    }
}
