/*
 * Puts one material on a list of renderers when enabled, skipping unset ones.
 */
#include "content/characters/OutfitPiece.h"

namespace content {

void OutfitPiece::OnEnable() {
    for (const auto& renderer : dyed) {
        if (renderer && dye) {
            renderer->SetMaterial(dye);
        }
    }
}

}  // namespace content
