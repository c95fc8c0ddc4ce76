#pragma once

namespace engine {
class Node;
}

namespace content {

// A black reticle vanishes against a night street, so night scopes light theirs: thin red
// cross hairs and a centre dot drawn over the lens, shown and hidden with the scope overlay.
struct NightReticle {
    static void Build(engine::Node& scopeOverlay);
};

}  // namespace content
