#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Node;
class RectLayout;
class Text;
}  // namespace engine

namespace content {

// The wind as the sniper feels it: a dial whose needle points the way the air moves
// (up is away from the player, right is to his right), and a line that says how hard
// it blows and which way it will push the bullet. Turns with the view, so the cue is
// right wherever the player looks.
class WindCue : public engine::Component {
  public:
    static constexpr int kNeedleDots = 4;
    // Below this the air counts as still: no needle, no push.
    static constexpr float kCalm = 0.3f;

    struct Reading {
        float speed = 0.0f;   // m/s, horizontal
        float across = 0.0f;  // m/s to the player's right (negative: to his left)
        float along = 0.0f;   // m/s away from the player (negative: in his face)
        std::string label;    // "Calm", "Wind 4.0 m/s  ->" ...
    };
    // The wind against a view direction; both in world axes, y up.
    static Reading Read(glm::vec3 wind, glm::vec3 viewForward);

    std::array<engine::Ref<engine::RectLayout>, kNeedleDots> needle;
    engine::Ref<engine::Text> text;
    float dialRadius = 34.0f;  // canvas units from the dial's centre to the needle's tip

    void Update() override;

    // Builds the cue's dial and text under `parent` at `rect`, with this component on it.
    static WindCue& Build(engine::Node& parent, const std::string& name, glm::vec2 anchor,
                          glm::vec2 position);

  private:
    void Show(const Reading& reading);
    // What the text shows now, so it is rewritten only on change. Cleared when: never.
    std::string shown_;
};

}  // namespace content
