/*
 * Brightens a night place, and the people in it, as the eye camera's field of view narrows.
 * OnStart finds the nodes it needs and keeps the place's colours and the open field of view.
 * Update turns the current field of view into a share from 0 to 1 and, only when that changes,
 * rescales the light and the people's emission. Results are computed from the kept night and not
 * from the last output, so repeated zooming cannot drift.
 */
#include "content/places/NightScope.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace content {

float NightScope::ScopeShare(float openFov, float fov) {
    if (openFov <= 0.0f) {
        return 0.0f;
    }
    // With an open view of 60 degrees the divisor is 40, so 60 gives 0, 40 gives 0.5, and 20 or
    // less gives 1.
    return std::clamp((openFov - fov) / (openFov * (2.0f / 3.0f)), 0.0f, 1.0f);
}

void NightScope::OnStart() {
    auto* look = node().GetComponent<engine::Environment>();
    auto* sun = node().GetComponent<engine::Light>();
    engine::Node* mission = node().parent();
    engine::Node* post = mission ? mission->Child("Player") : nullptr;
    auto* eye = post ? post->GetComponentInChildren<engine::Camera>(true) : nullptr;
    // The environment and the eye are required; the sun and the people are optional and tested
    // where they are used.
    if (!look || !eye) {
        SetEnabled(false);
        return;
    }
    look_ = look;
    sun_ = sun;
    eye_ = eye;
    if (engine::Node* people = mission->Child("Characters")) {
        people_ = *people;
    }
    openFov_ = eye->fieldOfView;
    night_ = {look->skyTop,        look->skyHorizon, look->skyAmbient,
              look->groundAmbient, look->fogColor,   sun ? sun->intensity : 0.0f};
}

void NightScope::Update() {
    const engine::Camera* eye = eye_.get();
    if (!eye) {
        return;
    }
    const float share = ScopeShare(openFov_, eye->fieldOfView);
    // The share lies in 0 to 1 and applied_ starts at -1, so the first update gets past this test
    // even in the open view.
    if (share == applied_) {
        return;
    }
    applied_ = share;
    Apply(1.0f + (kGain - 1.0f) * share, 1.0f + (kSkyGain - 1.0f) * share);
    LightPeople(kLamp * (kOpenLamp + (1.0f - kOpenLamp) * share));
}

namespace {

void SetEmission(engine::Node& node, glm::vec3 emission) {
    for (const auto& component : node.components()) {
        if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(component.get())) {
            for (const engine::MaterialPtr& material : renderer->materials) {
                if (material && !material->unlit) {
                    material->emission = emission;
                }
            }
        }
    }
    for (const auto& child : node.children()) {
        SetEmission(*child, emission);
    }
}

}  // namespace

// Walks the people only when the zoom changes: a steady scope costs nothing.
void NightScope::LightPeople(glm::vec3 emission) const {
    if (engine::Node* people = people_.get()) {
        SetEmission(*people, emission);
    }
}

void NightScope::Apply(float gain, float skyGain) {
    if (engine::Environment* look = look_.get()) {
        look->skyAmbient = night_.skyAmbient * gain;
        look->groundAmbient = night_.groundAmbient * gain;
        look->skyTop = night_.skyTop * skyGain;
        look->skyHorizon = night_.skyHorizon * skyGain;
        look->fogColor = night_.fogColor * skyGain;
    }
    if (engine::Light* sun = sun_.get()) {
        sun->intensity = night_.sun * gain;
    }
}

}  // namespace content
