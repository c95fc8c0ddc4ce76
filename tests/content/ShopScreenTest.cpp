// The shop's stage as the real builder makes it: however the player turns or zooms the
// preview, every rifle stays below the header, above the bottom buttons and clear of the stats.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "content/menus/MenusScene.h"
#include "menus/CharacterSelection.h"
#include "menus/DragMouseOrbit.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "support/EngineFixture.h"

namespace {

class ShopScreenTest : public testing_support::EngineFixture {
  protected:
    // The base SetUp comes first because engine_ is used right after it. The frames after
    // LoadScene let the scene come up before its nodes are looked up by path, and the one after
    // SetActive lets the shop screen run before a test reads it.
    void SetUp() override {
        EngineFixture::SetUp();
        engine_->RegisterScene("Menus", content::BuildMenusScene);
        engine::LoadScene("Menus");
        RunFrames(3);
        engine::FindNode("Canvas/MainMenu")->SetActive(false);
        screen = engine::FindNode("Canvas/GearSelection");
        screen->SetActive(true);
        RunFrames(1);
        shop = screen->GetComponent<CharacterSelection>();
    }
    engine::UiRect RectOf(const char* path) const { return engine::CanvasRectOf(*screen->Find(path)); }

    // The rifle on show's drawn corners, in canvas units of the 1280x720 screen.
    void ForEachCorner(const auto& visit) const {
        // Projects the eight corners of each mesh's bounding box rather than its vertices, so the
        // measured extent can be a little larger than the drawn rifle but not smaller.
        const engine::Camera& camera = *shop->cam->GetComponent<engine::Camera>();
        const glm::mat4 toClip = camera.ProjectionMatrix(1280.0f / 720.0f) * camera.ViewMatrix();
        const engine::Node& gun = *shop->guns[shop->currentCharacterIndex];
        for (const engine::MeshRenderer* renderer : gun.GetComponentsInChildren<engine::MeshRenderer>()) {
            const glm::vec3 a = renderer->mesh->BoundsMin();
            const glm::vec3 b = renderer->mesh->BoundsMax();
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of corner pick the minimum or maximum on x, y and z: corner 5,
                // binary 101, gives b.x, a.y, b.z.
                const glm::vec3 local{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
                const glm::vec4 clip = toClip * glm::vec4(renderer->node().TransformPoint(local), 1.0f);
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                // Maps -1..1 to canvas units and flips y, which grows downwards on the canvas: the
                // centre (0, 0) lands on (640, 360), and the top edge, y = 1, on 0.
                visit(glm::vec2((ndc.x + 1.0f) * 640.0f, (1.0f - ndc.y) * 360.0f));
            }
        }
    }

    engine::Node* screen = nullptr;
    CharacterSelection* shop = nullptr;
};

TEST_F(ShopScreenTest, EveryRifleStaysInItsStageHoweverItIsTurnedOrZoomed) {
    const engine::UiRect title = RectOf("Title");
    const engine::UiRect stats = RectOf("Stats");
    const engine::UiRect back = RectOf("Back");
    for (int rifle = 0; rifle < shop->RifleCount(); ++rifle) {
        shop->SelectCharacterByIndex(rifle);
        RunFrames(1);
        auto& orbit = *shop->cam->GetComponent<DragMouseOrbit>();
        for (float pitch : {orbit.yMinLimit, 0.0f, orbit.yMaxLimit}) {
            // Twelve yaws, 0 to 330, at three pitches give 36 poses for each rifle.
            for (float yaw = 0.0f; yaw < 360.0f; yaw += 30.0f) {
                // Held at the nearest zoom, turned to every side and both steepest views.
                orbit.rotationYAxis = yaw;
                orbit.rotationXAxis = pitch;
                orbit.distance = orbit.distanceMin;
                // The orbit fields are only plain values until a frame runs; without it the
                // corners would be measured with the camera of the previous pose.
                RunFrames(1);
                SCOPED_TRACE(testing::Message() << "rifle " << rifle << " pitch " << pitch << " yaw " << yaw);
                // The box starts inside out, so the first corner sets both ends. If no mesh is
                // visited, low stays at 1e9 and high at -1e9, and the ASSERT_LT below fails
                // instead of the stage checks judging an empty box.
                glm::vec2 low(1e9f), high(-1e9f);
                ForEachCorner([&](glm::vec2 point) {
                    low = glm::min(low, point);
                    high = glm::max(high, point);
                });
                ASSERT_LT(low.x, high.x) << "the rifle on show draws nothing";
                // With y growing downwards, low.y is the rifle's highest point and must lie below
                // the title's lower edge, y plus height.
                EXPECT_GT(low.y, title.y + title.height) << "the rifle reaches the header";
                EXPECT_LT(high.y, back.y) << "the rifle reaches the bottom buttons";
                EXPECT_GT(low.x, 0.0f) << "the rifle leaves the screen";
                EXPECT_LT(high.x, stats.x) << "the rifle runs under the stats";
            }
        }
    }
}

}  // namespace
