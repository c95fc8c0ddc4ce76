/*
 * Turns each control's stored anchor, offset and scale into a rectangle on the safe area, and lets
 * it be moved, resized, checked, saved and applied to the play canvas. Places are stored as for
 * the unmirrored screen; mirroring happens only on the way to and from screen positions, so
 * flipping the side never rewrites them. For play, the saved text is decoded over the usual
 * places, clamped into the safe area, then checked against the fixed read-outs, with the usual
 * layout as the fallback. Clamping has to come before the check, and the screen kind must be set
 * before sizes are asked for.
 */
#include "content/player/ControlLayout.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "content/player/OfficersBars.h"
#include "content/style/UiStyle.h"
#include "missions/MissionEntry.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "profile/PlayerPrefsManager.h"

namespace content {
namespace {

using engine::RectSpec;
using engine::UiRect;

// The zoom's caption stands this far above its track.
constexpr float kZoomCaption = 34.0f;
// Far past any screen's edge: a stored offset beyond it is not a place anyone dragged to.
constexpr float kFarthest = 4000.0f;
// First field of the saved text. Decode refuses any other value, so changing it sends players with
// saved places back to the usual ones.
constexpr const char* kVersion = "1";

// A control's built-in place with its unscaled size; MinScale divides the smallest side by the
// shorter side of that size.
struct Usual {
    ControlPlace place;
    glm::vec2 size;
    // The shortest side it may shrink to: a whole touch target, with room for its words.
    float smallest = UiStyle::kMinTouch;
};

// Centres and sizes of the controls as GameplayControls builds them.
Usual UsualPlace(PlacedControl control, bool shortScreen) {
    // Offsets run from the anchor to the control's centre, with y growing downwards. On a 1280 by
    // 720 safe area at the origin, Fire's centre is (1280 - 185, 720 - 225) = (1095, 495).
    switch (control) {
        case PlacedControl::Fire:
            return {{{1, 1}, {-185, -225}}, {150, 150}, 100};
        case PlacedControl::Breath:
            return {{{0, 1}, {355, -95}}, {110, 110}, 88};
        case PlacedControl::Reload:
            return {{{1, 1}, {-175, -75}}, {90, 90}, 88};
        case PlacedControl::Zoom:
            return shortScreen ? Usual{{{1, 0.5f}, {-70, 30}}, {80, 294}}
                               : Usual{{{1, 0.5f}, {-70, 20}}, {80, 344}};
        case PlacedControl::NextRifle:
            return {{{0, 1}, {355, -210}}, {80, 80}};
        case PlacedControl::Stick:
            // Its knob (90 across) needs room to travel.
            return shortScreen ? Usual{{{0, 1}, {150, -130}}, {180, 180}, 150}
                               : Usual{{{0, 1}, {170, -160}}, {220, 220}, 150};
    }
    return {};
}

// Anchors are fractions of the parent and offsets are added to the anchored points. With anchors 0
// and 1 across and offsets 236 and -290, a parent 1280 wide gives x from 236 to 990.
UiRect PlaceIn(const RectSpec& sheet, const UiRect& parent) {
    const glm::vec2 min = parent.min() + parent.size() * sheet.anchorMin + sheet.offsetMin;
    const glm::vec2 max = parent.min() + parent.size() * sheet.anchorMax + sheet.offsetMax;
    return UiRect{min.x, min.y, max.x - min.x, max.y - min.y};
}

// Its own inverse, which RectOn and MoveTo rely on: the first mirrors a stored place for the
// screen, the second mirrors a screen place back for storage. Fire's {1, 1}, {-185, -225} becomes
// {0, 1}, {185, -225}.
ControlPlace Mirrored(ControlPlace place) {
    place.anchor.x = 1.0f - place.anchor.x;
    place.offset.x = -place.offset.x;
    return place;
}

// The edge or the middle of `extent` nearest to `at`: a control keeps its distance from it.
float NearestAnchor(float at, float start, float extent) {
    // Thirds decide: 300 of 1200 is a share of 0.25 and takes the near edge, 0.5 the middle, 0.9
    // the far edge. An empty extent counts as the middle, which avoids dividing by zero.
    const float share = extent > 0.0f ? (at - start) / extent : 0.5f;
    return share < 1.0f / 3.0f ? 0.0f : (share > 2.0f / 3.0f ? 1.0f : 0.5f);
}

// Exact comparison is right here: NearestAnchor yields just these three values, and each survives
// being written and read back unchanged.
bool IsAnchor(float value) {
    return value == 0.0f || value == 0.5f || value == 1.0f;
}

// The whole text must be one finite number. Empty text and "12x" are refused, and so are "inf" and
// "nan", which from_chars itself accepts.
std::optional<float> Number(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Keeps empty parts, so "a||b" gives three and empty text gives one empty part. The parts are
// views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char by) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(by, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) {
            return parts;
        }
        from = at + 1;
    }
}

// Nine significant digits are enough to bring any float back to the same value, so saving and
// loading does not make a control drift.
std::string Format(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Only left-aligned text changes sides; other alignments stay. A second call would not turn that
// text back, so a node should pass through here once.
void MirrorNode(engine::Node& node) {
    if (engine::RectLayout* rect = node.GetComponent<engine::RectLayout>()) {
        rect->MirrorLeftToRight();
    }
    if (engine::Text* text = node.GetComponent<engine::Text>()) {
        if (text->alignment == engine::TextAlign::Left) {
            text->alignment = engine::TextAlign::Right;
        }
    }
}

}  // namespace

// Built on the first call and kept for the rest of the run, so references to its entries stay
// valid. Each entry carries one sheet for tall screens and one for short ones.
const std::vector<HudFixture>& HudFixtures() {
    // GameplayScene and GameplayControls place them from here (HudFixtureAt).
    static const std::vector<HudFixture> fixtures = {
        {"PauseButton", "the pause button", "II", RectSpec::At({0, 0}, {16, 16}, {96, 96}),
         RectSpec::At({0, 0}, {16, 16}, {96, 96})},
        {"Gameplay/TimeBar", "the clock", "Clock", RectSpec::At({0, 0}, {16, 124}, {200, 84}),
         RectSpec::At({0, 0}, {124, 16}, {200, 84})},
        {"Gameplay/Wind", "the wind", "Wind", RectSpec::At({0, 0}, {16, 220}, {250, 96}),
         RectSpec::At({0, 0}, {16, 124}, {250, 96})},
        {"Gameplay/Enemies", "the target count", "Targets", RectSpec::At({1, 0}, {-16, 16}, {200, 96}),
         RectSpec::At({1, 0}, {-16, 16}, {200, 96})},
        {"Gameplay/Controls/Ammo", "the rounds left", "Rounds", RectSpec::At({0, 1}, {40, -290}, {230, 40}),
         RectSpec::At({0, 0}, {40, 258}, {230, 40})},
        {"Gameplay/Controls/RifleName", "the rifle's name", "Rifle",
         RectSpec::At({0, 1}, {40, -330}, {230, 30}), RectSpec::At({0, 0}, {40, 228}, {230, 30})},
        // The hint, the news line and the first mission's tips, under the advert banner (the tips'
        // last line may reach a little lower, where the usual NEXT RIFLE already stands).
        {"", "the hint", "", RectSpec::Stretch({0, 0}, {1, 0}, {236, 0}, {-290, 300}),
         RectSpec::Stretch({0, 0}, {1, 0}, {282, 0}, {-290, 300})},
        // Room for the most officers a mission has, so a layout made for one mission fits them all.
        {"", "the officers' bars", "Officers", OfficersBars::Column(PoliceBarEntry::kMost, false),
         OfficersBars::Column(PoliceBarEntry::kMost, true), true, true},
    };
    return fixtures;
}

// The path must match an entry exactly. Entries with an empty path are there for the overlap check
// and cannot be told apart by this lookup, which returns the first match.
const HudFixture& HudFixtureAt(std::string_view path) {
    const std::vector<HudFixture>& fixtures = HudFixtures();
    const auto found = std::find_if(fixtures.begin(), fixtures.end(),
                                    [&](const HudFixture& fixture) { return path == fixture.path; });
    assert(found != fixtures.end() && "a read-out the fixture list does not hold");
    return *found;
}

// These names find the child nodes in ApplyTo and are also the keys in the saved text. Renaming
// one makes saved layouts that mention it unreadable, and a space or a bar in one would break
// Decode's splitting. The order must follow Index.
const char* ControlLayout::NodeName(PlacedControl control) {
    static constexpr std::array<const char*, kCount> names{"Fire", "Breath",    "Reload",
                                                           "Zoom", "NextRifle", "Stick"};
    return names[Index(control)];
}

// Placed hands these words to the layout check to name the control. They must keep the same order
// as the node names.
const char* ControlLayout::Words(PlacedControl control) {
    static constexpr std::array<const char*, kCount> words{"FIRE", "HOLD BREATH", "RELOAD",
                                                           "ZOOM", "NEXT RIFLE",  "the walk stick"};
    return words[Index(control)];
}

// Sets places and screen kind only; a caller that wants the mirrored side sets that flag
// afterwards, as Saved and ForPlay do.
ControlLayout ControlLayout::Default(bool shortScreen) {
    ControlLayout layout;
    layout.shortScreen = shortScreen;
    for (PlacedControl control : kControls) {
        layout.places_[Index(control)] = UsualPlace(control, shortScreen).place;
    }
    return layout;
}

glm::vec2 ControlLayout::BaseSize(PlacedControl control, bool shortScreen) {
    return UsualPlace(control, shortScreen).size;
}

// Fire may shrink to 100 / 150, about 0.67, and Stick to 150 / 220, about 0.68, or 150 / 180,
// about 0.83, on a short screen. The cap at 1 keeps the usual size allowed even where it is below
// the smallest side.
float ControlLayout::MinScale(PlacedControl control, bool shortScreen) {
    const Usual usual = UsualPlace(control, shortScreen);
    return std::min(1.0f, usual.smallest / std::min(usual.size.x, usual.size.y));
}

// Scaling grows a control about its centre, so the centre stays put. At scale 1 on a 1280 by 720
// safe area, Fire covers x 1020 to 1170, or 110 to 260 when mirrored.
UiRect ControlLayout::RectOn(PlacedControl control, const UiRect& safe) const {
    const ControlPlace shown = mirrored ? Mirrored(place(control)) : place(control);
    const glm::vec2 size = BaseSize(control, shortScreen) * shown.scale;
    const glm::vec2 centre = safe.min() + safe.size() * shown.anchor + shown.offset;
    return UiRect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// The caption's height is added above the track and does not scale with it. Clamping and the
// overlap check use this rectangle, while MoveTo works from the control's own centre.
UiRect ControlLayout::FootprintOn(PlacedControl control, const UiRect& safe) const {
    UiRect rect = RectOn(control, safe);
    if (control == PlacedControl::Zoom) {
        rect.y -= kZoomCaption;
        rect.height += kZoomCaption;
    }
    return rect;
}

// Takes the centre as seen on screen and keeps the scale. Mirrored, a drop at (200, 500) on 1280
// by 720 gives anchor {0, 1} and offset {200, -220}, stored as {1, 1} and {-200, -220}.
void ControlLayout::MoveTo(PlacedControl control, glm::vec2 centre, const UiRect& safe) {
    ControlPlace moved = place(control);
    moved.anchor = {NearestAnchor(centre.x, safe.x, safe.width),
                    NearestAnchor(centre.y, safe.y, safe.height)};
    moved.offset = centre - (safe.min() + safe.size() * moved.anchor);
    places_[Index(control)] = mirrored ? Mirrored(moved) : moved;
}

// The lower limit depends on the screen kind. std::clamp needs it to be no greater than kMaxScale,
// which holds as long as kMaxScale is at least 1.
void ControlLayout::Resize(PlacedControl control, float scale) {
    places_[Index(control)].scale = std::clamp(scale, MinScale(control, shortScreen), kMaxScale);
}

void ControlLayout::ClampInto(const UiRect& safe) {
    for (PlacedControl control : kControls) {
        // The size is settled first, because the footprint measured next depends on it.
        Resize(control, place(control).scale);
        const UiRect foot = FootprintOn(control, safe);
        // A footprint 20 past the left edge has low.x = 20 and shifts by 20; one 30 past the right
        // edge has high.x = -30 and shifts by -30; one that fits gets 0.
        const glm::vec2 low = safe.min() - foot.min();
        const glm::vec2 high = safe.max() - foot.max();
        // Pushed in from the near edge; a footprint wider than the screen keeps its top-left in.
        const glm::vec2 shift{std::max(low.x, std::min(0.0f, high.x)),
                              std::max(low.y, std::min(0.0f, high.y))};
        // A control that already fits is left alone, since MoveTo could pick another anchor and
        // change its stored place for nothing.
        if (shift != glm::vec2(0.0f)) {
            // The shift was measured on the footprint but is applied to the control's own centre;
            // for Zoom the two centres differ by half the caption's height.
            const UiRect rect = RectOn(control, safe);
            MoveTo(control, rect.center() + shift, safe);
        }
    }
}

// Describes the same rectangle as RectOn, but relative to the anchor, so it needs no safe area.
// Fire at scale 1 gets offsets {-260, -300} and {-110, -150}.
RectSpec ControlLayout::SpecFor(PlacedControl control) const {
    const ControlPlace shown = mirrored ? Mirrored(place(control)) : place(control);
    const glm::vec2 half = BaseSize(control, shortScreen) * shown.scale * 0.5f;
    return RectSpec{shown.anchor, shown.anchor, {0.5f, 0.5f}, shown.offset - half, shown.offset + half};
}

// Controls come out of FootprintOn already mirrored, while the fixtures are mirrored here. The
// last field tells the movable controls, true, from the fixed read-outs, false.
std::vector<LayoutCheck::Placed> ControlLayout::Placed(const UiRect& safe, bool officersBars) const {
    std::vector<LayoutCheck::Placed> placed;
    for (PlacedControl control : kControls) {
        placed.push_back({Words(control), FootprintOn(control, safe), true});
    }
    for (const HudFixture& fixture : HudFixtures()) {
        if (fixture.onlyWithOfficersBars && !officersBars) {
            continue;
        }
        const RectSpec& sheet = shortScreen ? fixture.shortSheet : fixture.tall;
        placed.push_back(
            {fixture.words, PlaceIn(mirrored ? sheet.MirroredLeftToRight() : sheet, safe), false});
    }
    return placed;
}

std::vector<LayoutCheck::Problem> ControlLayout::Problems(const UiRect& safe, float pointsPerUnit,
                                                          bool officersBars) const {
    return LayoutCheck::CheckPlaces(Placed(safe, officersBars), safe, pointsPerUnit);
}

// An entry reads like "|Fire 1 1 -185 -225 1.25": name, anchor, offset, scale. The mirrored flag
// is not part of the text; Save stores it separately.
std::string ControlLayout::Encode() const {
    std::string text = kVersion;
    for (PlacedControl control : kControls) {
        const ControlPlace& at = place(control);
        text += std::string("|") + NodeName(control) + " " + Format(at.anchor.x) + " " + Format(at.anchor.y) +
                " " + Format(at.offset.x) + " " + Format(at.offset.y) + " " + Format(at.scale);
    }
    return text;
}

// Starts from the usual places, so a control the text does not mention keeps its own. Entries may
// come in any order, but one bad or repeated entry rejects the whole text.
std::optional<ControlLayout> ControlLayout::Decode(std::string_view text, bool shortScreen) {
    const std::vector<std::string_view> entries = Split(text, '|');
    if (entries.empty() || entries.front() != kVersion) {
        return std::nullopt;
    }
    ControlLayout layout = Default(shortScreen);
    std::array<bool, kCount> seen{};
    for (size_t i = 1; i < entries.size(); ++i) {
        const std::vector<std::string_view> fields = Split(entries[i], ' ');
        // A name and five numbers. A doubled space makes an extra empty field and is refused here.
        if (fields.size() != 6) {
            return std::nullopt;
        }
        const auto known = std::find_if(kControls.begin(), kControls.end(),
                                        [&](PlacedControl c) { return fields[0] == NodeName(c); });
        if (known == kControls.end() || seen[Index(*known)]) {
            return std::nullopt;
        }
        seen[Index(*known)] = true;
        std::array<float, 5> values{};
        for (size_t f = 0; f < values.size(); ++f) {
            const std::optional<float> value = Number(fields[f + 1]);
            if (!value) {
                return std::nullopt;
            }
            values[f] = *value;
        }
        if (!IsAnchor(values[0]) || !IsAnchor(values[1]) || std::abs(values[2]) > kFarthest ||
            std::abs(values[3]) > kFarthest || values[4] <= 0.0f) {
            return std::nullopt;
        }
        layout.places_[Index(*known)] = {{values[0], values[1]}, {values[2], values[3]}, values[4]};
        // A positive scale outside the limits is pulled in, not refused. Stick saved at 0.7 on a
        // tall screen becomes about 0.83 on a short one.
        layout.Resize(*known, values[4]);
    }
    return layout;
}

// The flag counts by itself, because Save writes empty text when only the side was changed.
bool ControlLayout::HasSaved() {
    return !PlayerPrefsManager::GetControlLayout().empty() ||
           PlayerPrefsManager::GetControlLayoutMirrored() == PlayerPrefsManager::Yes;
}

// Empty text quietly means the usual places, while unreadable text also logs a warning. The
// mirrored flag is read in both cases, so losing the places does not lose the chosen side.
ControlLayout ControlLayout::Saved(bool shortScreen) {
    const std::string text = PlayerPrefsManager::GetControlLayout();
    std::optional<ControlLayout> layout = text.empty() ? Default(shortScreen) : Decode(text, shortScreen);
    if (!layout) {
        engine::Log::Warning("The saved control layout cannot be read; the usual layout is used");
        layout = Default(shortScreen);
    }
    layout->mirrored = PlayerPrefsManager::GetControlLayoutMirrored() == PlayerPrefsManager::Yes;
    return *layout;
}

// Compares places only, against the usual ones for this screen kind; mirrored does not count.
bool ControlLayout::IsDefault() const {
    return places_ == Default(shortScreen).places_;
}

void ControlLayout::Save() const {
    // Empty text lets the usual places be worked out at load time for whichever screen kind is in
    // use, instead of fixing this one's numbers.
    const std::string text = IsDefault() ? "" : Encode();
    const int flag = mirrored ? PlayerPrefsManager::Yes : 0;
    PlayerPrefsManager::WriteTogether([&] {
        PlayerPrefsManager::SetControlLayout(text);
        PlayerPrefsManager::SetControlLayoutMirrored(flag);
    });
}

// Returns nothing when the player has saved nothing, so there is no layout to apply. A saved
// layout that still has problems after clamping gives way to the usual places, on the player's
// chosen side.
std::optional<ControlLayout> ControlLayout::ForPlay(const UiRect& safe, bool shortScreen, float pointsPerUnit,
                                                    bool officersBars) {
    if (!HasSaved()) {
        return std::nullopt;
    }
    ControlLayout layout = Saved(shortScreen);
    layout.ClampInto(safe);
    // A layout saved before the bars were kept clear still serves the missions without them.
    const std::vector<LayoutCheck::Problem> problems = layout.Problems(safe, pointsPerUnit, officersBars);
    if (problems.empty()) {
        return layout;
    }
    engine::Log::Warning("The saved control layout does not fit this screen (" + problems.front().what +
                         "); the usual layout is used");
    ControlLayout usual = Default(shortScreen);
    usual.mirrored = layout.mirrored;
    return usual;
}

// Mirroring flips nodes from where they stand, so this expects a canvas still in its built,
// unmirrored state. Missing nodes are skipped.
void ControlLayout::ApplyTo(engine::Node& canvas, engine::Node* barsPanel) const {
    engine::Node* controls = canvas.Find("Gameplay/Controls");
    if (mirrored) {
        // Everything on the play screen but the controls placed below trades sides.
        for (engine::Node* group :
             {canvas.Find("Gameplay"), controls, canvas.Find("Gameplay/Tutorial"), barsPanel}) {
            if (!group) {
                continue;
            }
            for (const auto& child : group->children()) {
                // The controls node is itself a child of Gameplay, but its children are mirrored
                // in their own turn, so the group must not be flipped as well.
                if (child.get() != controls) {
                    MirrorNode(*child);
                }
            }
        }
        if (engine::Node* pause = canvas.Child("PauseButton")) {
            MirrorNode(*pause);
        }
    }
    // Must follow the mirroring: the loop above also flips these controls, and the sheet applied
    // here, already mirrored by SpecFor, replaces that result.
    for (PlacedControl control : kControls) {
        engine::Node* node = controls ? controls->Child(NodeName(control)) : nullptr;
        engine::RectLayout* rect = node ? node->GetComponent<engine::RectLayout>() : nullptr;
        if (rect) {
            const RectSpec sheet = SpecFor(control);
            rect->Apply(sheet);
            // The layout was worked out for the current screen kind, so one sheet serves as both
            // the normal and the short one.
            rect->SetShortSheet(sheet);
        }
    }
}

}  // namespace content
