#pragma once

#include "platform/core/Component.h"

// The game's two faces (DejaVu Sans).
enum class FontFace { Regular, Bold };

// Forces a chosen face onto the text widget on its own object whenever it is
// enabled, so a label keeps the house face whatever set it up.
class FontFix : public engine::Component {
  public:
    // ---- scene configuration ----
    FontFace theFont = FontFace::Bold;

    void OnEnable() override;
};
