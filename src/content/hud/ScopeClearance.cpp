/*
 * Update compares the overlay's state with cleared_ and calls Clear only on a change, so fades and
 * the banner mask are written once per transition.
 */
#include "content/hud/ScopeClearance.h"

#include "platform/adnetworks/AdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

void ScopeClearance::Update() {
    const engine::Node* overlay = scope.get();
    const bool scoped = overlay && overlay->IsActiveInHierarchy();
    if (scoped != cleared_) {
        Clear(scoped);
    }
}

// Undoes the mask when this goes away mid-aim, as the banner lives outside this screen.
void ScopeClearance::OnDisable() {
    if (cleared_) {
        Clear(false);
    }
}

void ScopeClearance::Clear(bool scoped) {
    cleared_ = scoped;
    for (const engine::Ref<engine::Node>& reading : readings) {
        engine::Node* node = reading.get();
        if (!node) {
            continue;
        }
        engine::CanvasGroup* group = node->GetComponent<engine::CanvasGroup>();
        if (!group) {
            group = &node->AddComponent<engine::CanvasGroup>();
        }
        // Only alpha changes, so active flags set elsewhere survive.
        group->alpha = scoped ? 0.0f : 1.0f;
    }
    engine::Service<engine::AdOverlay>().SetBannerMasked(scoped);
}

}  // namespace content
