#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/style/LayoutCheck.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiTypes.h"

namespace engine {
class Node;
}  // namespace engine

namespace content {

// The play screen's controls a player may move and resize.
enum class PlacedControl { Fire, Breath, Reload, Zoom, NextRifle, Stick };

// Where one control's centre sits: a point of the safe area (on each axis 0, 0.5 or 1: an edge or
// the middle, whichever is nearest, so a control keeps its distance from the edge a thumb rests
// on whatever the screen's width) plus an offset in canvas units, and its size against the usual.
struct ControlPlace {
    glm::vec2 anchor{0.0f};
    glm::vec2 offset{0.0f};
    float scale = 1.0f;
    bool operator==(const ControlPlace&) const = default;
};

// The player's arrangement of the play screen's controls. Places are kept right-handed; the
// mirror flag flips the whole screen for left-handed play (the read-outs too), so mirroring twice
// gives back exactly what was there.
class ControlLayout {
  public:
    static constexpr int kCount = 6;
    static constexpr std::array<PlacedControl, kCount> kControls{
        PlacedControl::Fire, PlacedControl::Breath,    PlacedControl::Reload,
        PlacedControl::Zoom, PlacedControl::NextRifle, PlacedControl::Stick};
    // The control's node under the play screen's controls.
    static const char* NodeName(PlacedControl control);
    // What the player reads on it.
    static const char* Words(PlacedControl control);
    static constexpr float kMaxScale = 1.5f;
    static constexpr float kStep = 0.1f;

    // The play screen as it is built for a short screen (a phone) or a tall one.
    static ControlLayout Default(bool shortScreen);
    static glm::vec2 BaseSize(PlacedControl control, bool shortScreen);
    // The smallest scale that keeps the control a whole touch target.
    static float MinScale(PlacedControl control, bool shortScreen);

    bool shortScreen = false;
    bool mirrored = false;

    const ControlPlace& place(PlacedControl control) const { return places_[Index(control)]; }
    // Where the control is drawn on `safe`, in canvas units, with the mirror applied.
    engine::UiRect RectOn(PlacedControl control, const engine::UiRect& safe) const;
    // Its rect and the caption it draws beside it (the zoom's word above it).
    engine::UiRect FootprintOn(PlacedControl control, const engine::UiRect& safe) const;
    // Puts the control's centre at `centre` (canvas units) on `safe`.
    void MoveTo(PlacedControl control, glm::vec2 centre, const engine::UiRect& safe);
    // Held between MinScale and kMaxScale.
    void Resize(PlacedControl control, float scale);
    // Moves every control that pokes out of `safe` back inside it.
    void ClampInto(const engine::UiRect& safe);
    // The control's sheet in its parent's safe area.
    engine::RectSpec SpecFor(PlacedControl control) const;

    // The controls and the read-outs that stay put, as the layout check takes them; the officers'
    // bars among them unless `officersBars` is false (a mission without them).
    std::vector<LayoutCheck::Placed> Placed(const engine::UiRect& safe, bool officersBars = true) const;
    // What is wrong with the layout on this safe area, in the player's words; empty when it may be saved.
    std::vector<LayoutCheck::Problem> Problems(const engine::UiRect& safe, float pointsPerUnit,
                                               bool officersBars = true) const;

    // The places as profile text; the mirror flag is kept beside it.
    std::string Encode() const;
    // Nothing for text that is not a whole layout (every number finite, every name known once);
    // a control the text leaves out keeps its usual place.
    static std::optional<ControlLayout> Decode(std::string_view text, bool shortScreen);

    // The layout the player saved, or the usual one when none was (or it cannot be read).
    static ControlLayout Saved(bool shortScreen);
    // Whether the profile holds a layout of the player's.
    static bool HasSaved();
    // Writes the places and the mirror flag together; the usual layout is kept as none, so the
    // play screen goes on fitting each screen shape its own way.
    void Save() const;
    bool IsDefault() const;

    // The saved layout for the play screen on this safe area: clamped into it, or nothing (build
    // the usual screen) when it cannot be read, or the usual places when it would leave a control
    // overlapping another or a read-out (the officers' bars only on a mission with them).
    static std::optional<ControlLayout> ForPlay(const engine::UiRect& safe, bool shortScreen,
                                                float pointsPerUnit, bool officersBars);
    // Puts the play screen under `canvas` (and the officers' bars of `barsPanel`, if any) in this layout.
    void ApplyTo(engine::Node& canvas, engine::Node* barsPanel) const;

    bool operator==(const ControlLayout&) const = default;

  private:
    static int Index(PlacedControl control) { return static_cast<int>(control); }
    // Cleared when: never; a layout is a value.
    std::array<ControlPlace, kCount> places_{};
};

// The play screen's read-outs that keep their place (mirrored with the layout), where the
// builders put them; a control may not cover them.
struct HudFixture {
    const char* path;  // under the canvas
    const char* words;
    const char* caption;  // what the layout editor writes on its stand-in
    engine::RectSpec tall;
    engine::RectSpec shortSheet;
    bool keepInSafeArea = true;
    // Shown only on a mission that has them, on a canvas of its own: no path.
    bool onlyWithOfficersBars = false;
};
const std::vector<HudFixture>& HudFixtures();
// The read-out at `path`, for the builder that places it: the list is the one place its sheets are
// written. Only paths the list holds may be asked for.
const HudFixture& HudFixtureAt(std::string_view path);

}  // namespace content
