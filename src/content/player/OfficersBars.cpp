#include "content/player/OfficersBars.h"

namespace content {
namespace {

using engine::RectSpec;

struct Rows {
    glm::vec2 rightTop;  // the column's top right corner, from the safe area's
    glm::vec2 size;      // one row
    float pitch;         // from one row's top to the next one's
};

// Tall: the name over a bar 150 wide. Short: name and bar on one line, inside the 180 units left
// between the hint's band and the zoom slider, all four rows above FIRE.
Rows RowsFor(bool shortScreen) {
    return shortScreen ? Rows{{-116, 124}, {170, 24}, 30} : Rows{{-124, 130}, {150, 50}, 58};
}

// The longest name ("Officer 4") in the bold face at the label's size, and a little air.
constexpr float kShortLabelWidth = 100.0f;
constexpr float kShortGap = 6.0f;

}  // namespace

RectSpec OfficersBars::Row(int index, bool shortScreen) {
    const Rows rows = RowsFor(shortScreen);
    return RectSpec::At({1, 0}, rows.rightTop + glm::vec2(0.0f, rows.pitch * static_cast<float>(index)),
                        rows.size);
}

RectSpec OfficersBars::Label(bool shortScreen) {
    return shortScreen ? RectSpec::Stretch({0, 0}, {0, 1}, {0, 0}, {kShortLabelWidth, 0})
                       : RectSpec::Stretch({0, 0}, {1, 0.45f});
}

RectSpec OfficersBars::Bar(bool shortScreen) {
    return shortScreen ? RectSpec::Stretch({0, 0}, {1, 1}, {kShortLabelWidth + kShortGap, 0}, {0, 0})
                       : RectSpec::Stretch({0, 0.5f}, {1, 1});
}

RectSpec OfficersBars::Column(int count, bool shortScreen) {
    const Rows rows = RowsFor(shortScreen);
    const float height = count > 0 ? rows.pitch * static_cast<float>(count - 1) + rows.size.y : 0.0f;
    return RectSpec::At({1, 0}, rows.rightTop, {rows.size.x, height});
}

}  // namespace content
