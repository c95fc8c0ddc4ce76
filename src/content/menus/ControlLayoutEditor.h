#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "content/player/ControlLayout.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
class Image;
class Node;
class RectLayout;
class Scene;
class Text;
class Toggle;
}  // namespace engine

namespace content {

// Where the player puts the play screen's controls: a stand-in of the play screen on a canvas of
// its own (the play screen's units, not the menus'), its controls dragged by a finger, the one
// picked made smaller or bigger, the whole screen mirrored for the left hand, or reset. Nothing
// reaches the profile until Save, and Save refuses a layout the play screen could not use,
// saying why.
class ControlLayoutEditor final : public engine::Component {
  public:
    // Builds the editor's canvas (hidden) in `scene`; Cancel and Save go back to `returnTo`.
    static ControlLayoutEditor& Build(engine::Scene& scene, engine::Node& returnTo,
                                      const engine::Ref<engine::AudioSource>& click);

    static constexpr const char* kHelp = "Drag a control to move it. Tap one, then Smaller or Bigger.";

    // ---- scene configuration ----
    std::array<engine::Ref<engine::RectLayout>, ControlLayout::kCount> stands;
    std::array<engine::Ref<engine::Image>, ControlLayout::kCount> rings;
    std::vector<engine::Ref<engine::RectLayout>> fixtures;  // in HudFixtures() order
    engine::Ref<engine::Toggle> mirrorToggle;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Node> returnTo;
    engine::Ref<engine::AudioSource> click;

    // Shows the editor with the layout the profile holds, fitted to this screen.
    void Open();
    void Select(PlacedControl control);
    // Puts the control's centre at `centre` (canvas units), kept inside the safe area.
    void Drag(PlacedControl control, glm::vec2 centre);
    void Smaller();
    void Bigger();
    void Mirror();
    void Reset();
    void Cancel();
    void Save();

    const ControlLayout& layout() const { return layout_; }
    PlacedControl selected() const { return selected_; }

  private:
    void Show();
    void Resize(float step);
    void Close();
    void PlayClick();
    void Say(const std::string& words, bool problem);
    engine::UiRect Safe() const;
    float PointsPerUnit() const;
    bool ShortScreen() const;

    // Cleared when: the editor opens (read from the profile).
    ControlLayout layout_;
    PlacedControl selected_ = PlacedControl::Fire;
};

}  // namespace content
