#pragma once

#include "platform/ui/RectLayout.h"

namespace content {

// Where the officers' health bars stand: a column down the right side, under the target count,
// between the hint's band and the zoom, clear of FIRE below. A short screen has no height for a
// label over each bar there, so each officer takes one line: the name, then the bar beside it.
class OfficersBars {
  public:
    static constexpr float kFontSize = 20.0f;

    // The row of the bar `index` down the column, in the safe area.
    static engine::RectSpec Row(int index, bool shortScreen);
    // The officer's name and the bar, inside the row.
    static engine::RectSpec Label(bool shortScreen);
    static engine::RectSpec Bar(bool shortScreen);
    // What `count` rows take together.
    static engine::RectSpec Column(int count, bool shortScreen);
};

}  // namespace content
