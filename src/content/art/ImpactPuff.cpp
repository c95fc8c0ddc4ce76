/*
 * Builds the dust puff as a template and animates it by scale alone. OnStart notes the birth time,
 * and Update feeds the age since then to SizeAt.
 */
#include "content/art/ImpactPuff.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameClock.h"
#include "platform/core/Node.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content {

engine::Template ImpactPuff::Template() {
    return engine::Template{"ImpactPuff", [](engine::Node& root) {
                                // Unlit, so it reads the same at noon, at dusk and under the night scope.
                                auto dust = engine::MakeMaterial("ImpactDust", {0.86f, 0.8f, 0.68f, 1});
                                dust->unlit = true;
                                dust->castShadows = false;
                                root.AddComponent<engine::MeshRenderer>(
                                        std::make_shared<engine::Mesh>(engine::Mesh::Sphere(kRadius, 10, 6)),
                                        std::move(dust))
                                    .castShadows = false;
                                root.AddComponent<ImpactPuff>();
                                // Sets the birth size at once, so the puff is not at full scale
                                // before its first Update.
                                root.SetLocalScale(glm::vec3(SizeAt(0.0)));
                            }};
}

float ImpactPuff::SizeAt(double age) {
    if (age < kSwell) {
        // Grows from 0.3, not from nothing: at 0.06 s, half of kSwell, the size is 0.65.
        return 0.3f + 0.7f * static_cast<float>(age / kSwell);
    }
    if (age < kHang) {
        return 1.0f;
    }
    // Shrinks evenly from kHang to kSettle: at 3.1 s the size is 0.5. The clamp holds it at zero
    // afterwards, where it would otherwise turn negative.
    return std::clamp(1.0f - static_cast<float>((age - kHang) / (kSettle - kHang)), 0.0f, 1.0f);
}

void ImpactPuff::OnStart() {
    bornAt_ = engine::GameClock::now;
}

void ImpactPuff::Update() {
    node().SetLocalScale(glm::vec3(SizeAt(engine::GameClock::now - bornAt_)));
}

}  // namespace content
