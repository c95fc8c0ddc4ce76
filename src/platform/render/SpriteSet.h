#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"

namespace engine {

// The named pictures UI images draw (Image::SetSprite). The renderer makes its
// built-in ones from code on first use; the game may register more. An unknown name
// finds nothing, and the image draws as a plain rect of its colour.
//
// Built in: "Circle" (a filled disc), "Ring" (a thick ring, for radial meters),
// "RingThin", "Knob" (a disc with a soft rim), "Crosshair", "Scope" (a dark frame
// with a clear round lens and reticle, drawn over the narrowed view), "ScopeRim" and
// "Reticle" (the same lens as its frame alone and its reticle alone), "Tick",
// "Arrow" (pointing right), "Star", "Coin", "Lock", "Gradient" (opaque at the
// bottom, clear at the top), "Vignette", "Play" (a triangle), "Pause" (two bars).
class SpriteSet final : public EngineService {
  public:
    // Null when the name is neither registered nor built in.
    const TexturePtr& Find(std::string_view name);
    void Register(std::string name, TexturePtr texture);

    static bool IsBuiltIn(std::string_view name);

  private:
    struct Entry {
        std::string name;
        TexturePtr texture;
    };
    // Cleared when: the engine goes.
    std::vector<Entry> entries_;
    TexturePtr none_;
};

}  // namespace engine
