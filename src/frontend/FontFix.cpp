/*
 * Applies the chosen face through the text's bold flag.
 */
#include "frontend/FontFix.h"

#include "platform/ui/Text.h"

void FontFix::OnEnable() {
    if (auto* text = GetComponent<engine::Text>()) {
        text->bold = (theFont == FontFace::Bold);
    }
}
