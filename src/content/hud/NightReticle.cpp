#include "content/hud/NightReticle.h"

#include "platform/core/Node.h"
#include "platform/ui/UiHelpers.h"

namespace content {
namespace {

constexpr engine::Color kLit{0.95f, 0.18f, 0.12f, 0.85f};
// The lens is 720 units across; the lit hairs stop short of the thick posts near the rim.
constexpr float kHairLength = 380.0f;
constexpr float kHair = 2.0f;

void Hair(engine::Node& parent, const char* name, glm::vec2 size) {
    engine::ui::MakeImage(parent, name, engine::RectSpec::Center(size), kLit).raycastTarget = false;
}

}  // namespace

void NightReticle::Build(engine::Node& scopeOverlay) {
    engine::Node& lit =
        engine::ui::MakeNode(scopeOverlay, "NightReticle", engine::RectSpec::Center({720, 720}));
    Hair(lit, "Horizontal", {kHairLength, kHair});
    Hair(lit, "Vertical", {kHair, kHairLength});
    engine::ui::MakeImage(lit, "Dot", engine::RectSpec::Center({9, 9}), kLit, "Circle").raycastTarget = false;
}

}  // namespace content
