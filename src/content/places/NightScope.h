#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
class Environment;
class Light;
class Node;
}  // namespace engine

namespace content {

// A night scope gathers light, and its lamp lights the people it looks at: while the sniper
// looks through it, the moonlit place brightens with the zoom and every person in the mission
// glows warm, so a target a few hundred metres off stands out from the wall behind him as well
// as by day. The open view keeps the dark of the night, its people lit only faintly by the
// street. Sits on a night place's "Place" node, beside its Environment and sun, and watches the
// mission post's eye camera; the people are those under the mission's "Characters" node.
class NightScope : public engine::Component {
  public:
    // How much brighter the lit world is at full zoom; the sky and fog brighten less, so the
    // picture stays a night picture.
    static constexpr float kGain = 1.5f;
    static constexpr float kSkyGain = 1.5f;
    // The light on the people: faint in the open view, full at full zoom.
    static constexpr glm::vec3 kLamp{1.3f, 1.15f, 0.92f};
    static constexpr float kOpenLamp = 0.1f;

    // 0 in the open view, 1 at a field of view a third of the open one or narrower.
    static float ScopeShare(float openFov, float fov);

    void OnStart() override;
    void Update() override;

  private:
    struct Look {
        glm::vec3 skyTop, skyHorizon, skyAmbient, groundAmbient, fogColor;
        float sun = 0.0f;
    };
    void Apply(float gain, float skyGain);
    void LightPeople(glm::vec3 emission) const;

    engine::Ref<engine::Camera> eye_;        // cleared when: the mission's scene unloads
    engine::Ref<engine::Environment> look_;  //
    engine::Ref<engine::Light> sun_;         //
    engine::Ref<engine::Node> people_;       //
    Look night_{};                           // the place's own night, read at start; never changed
    float openFov_ = 60.0f;
    float applied_ = -1.0f;  // the share last applied; cleared when: the place starts
};

}  // namespace content
