/*
 * Checks how a chosen skin index travels from the selector through the stored preference to the
 * materials on rifle parts. The selector writes the index, and each part reads it when it is
 * enabled, so a part already showing must be switched off and on to pick up a change. The last
 * test covers a separate tool that puts textures on listed renderers when a key is pressed.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "combat/ApplyGunTexture.h"
#include "combat/GunSkins.h"
#include "combat/SniperTexture.h"
#include "content/rifles/RifleModels.h"
#include "platform/input/TouchInput.h"
#include "platform/render/MeshRenderer.h"
#include "profile/PlayerPrefsManager.h"
#include "support/EngineFixture.h"

using engine::MakeMaterial;
using engine::MaterialPtr;

namespace {

class WeaponSkinsTest : public testing_support::EngineFixture {
  protected:
    // Each call makes new materials, so two rifles' skins with equal names still differ when
    // compared by pointer.
    std::vector<MaterialPtr> Skins(int count) {
        std::vector<MaterialPtr> skins;
        for (int i = 0; i < count; ++i) {
            skins.push_back(MakeMaterial("Skin" + std::to_string(i)));
        }
        return skins;
    }
    // A rifle part, hidden until shown, with the given renderers and an applier.
    engine::Node& Part(const char* name, bool mesh, bool skinned, const std::vector<MaterialPtr>& mats) {
        engine::Node& part = MakeNode(name, false);
        // The skinned renderer goes on first, so a preference for the plain one cannot be a side
        // effect of component order.
        if (skinned) {
            part.AddComponent<engine::SkinnedMeshRenderer>(nullptr, MakeMaterial("Bare"));
        }
        if (mesh) {
            part.AddComponent<engine::MeshRenderer>(nullptr, MakeMaterial("Bare"));
        }
        part.AddComponent<ApplyGunTexture>().mats = mats;
        return part;
    }
    // A skinned renderer is also a mesh renderer, so the query returns both kinds and the cast
    // tells them apart. The result is null if the part has none of the wanted kind.
    static MaterialPtr Drawn(engine::Node& part, bool skinned) {
        for (engine::MeshRenderer* r : part.GetComponents<engine::MeshRenderer>()) {
            if ((dynamic_cast<engine::SkinnedMeshRenderer*>(r) != nullptr) == skinned) {
                return r->material();
            }
        }
        return nullptr;
    }
};

TEST_F(WeaponSkinsTest, OpeningTheSelectorShowsAndStoresSkinZero) {
    // Starting from 2 proves that opening the selector writes the 0 read below, rather than
    // finding it there.
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(2);
    engine::Node& selector = MakeNode("Skins", false);
    GunSkins& skins = selector.AddComponent<GunSkins>();
    for (int i = 0; i < 3; ++i) {
        skins.guns.push_back(selector.CreateChild("Gun" + std::to_string(i)));
    }
    selector.SetActive(true);
    EXPECT_EQ(PlayerPrefsManager::GetCurrentlySelectedSkinPref(), 0);
    EXPECT_TRUE(skins.guns[0]->activeSelf());
    EXPECT_FALSE(skins.guns[1]->activeSelf());
    skins.ActiveGun(2);
    EXPECT_EQ(PlayerPrefsManager::GetCurrentlySelectedSkinPref(), 2);
    EXPECT_FALSE(skins.guns[0]->activeSelf());
    EXPECT_TRUE(skins.guns[2]->activeSelf());
    selector.SetActive(false);
    selector.SetActive(true);  // opened again: back to the standard skin
    EXPECT_EQ(PlayerPrefsManager::GetCurrentlySelectedSkinPref(), 0);
}

TEST_F(WeaponSkinsTest, TheMeshRendererTakesTheSkinBeforeTheSkinnedOne) {
    const auto mats = Skins(3);
    // The index is stored while both parts are still hidden, because they take their skin on being
    // enabled.
    PlayerPrefsManager::SetCurrentlySelectedSkinPref(1);
    engine::Node& both = Part("Both", true, true, mats);
    engine::Node& skinnedOnly = Part("Skinned", false, true, mats);
    both.SetActive(true);
    skinnedOnly.SetActive(true);
    EXPECT_EQ(Drawn(both, false), mats[1]);
    // With both renderers present only the plain one changes; the skinned one keeps the material
    // it was built with.
    EXPECT_EQ(Drawn(both, true)->name, "Bare");
    EXPECT_EQ(Drawn(skinnedOnly, true), mats[1]);
}

TEST_F(WeaponSkinsTest, OneStoredIndexServesEveryRifleAndOneBeyondAPartsSkinsFallsBackToTheFirst) {
    const auto rifleA = Skins(4), rifleB = Skins(2);
    engine::Node& a = Part("StockA", true, false, rifleA);
    engine::Node& b = Part("StockB", true, false, rifleB);
    engine::Node& selector = MakeNode("Skins", false);
    GunSkins& skins = selector.AddComponent<GunSkins>();
    for (int i = 0; i < 4; ++i) {
        skins.guns.push_back(selector.CreateChild("Gun" + std::to_string(i)));
    }
    selector.SetActive(true);
    // The choice must follow the opening, which resets the stored index to 0.
    skins.ActiveGun(1);
    a.SetActive(true);
    b.SetActive(true);
    EXPECT_EQ(Drawn(a, false), rifleA[1]);
    EXPECT_EQ(Drawn(b, false), rifleB[1]);

    skins.ActiveGun(3);  // rifle B has no fourth finish
    // Hiding and showing the parts again makes them read the new index.
    a.SetActive(false);
    b.SetActive(false);
    a.SetActive(true);
    b.SetActive(true);
    EXPECT_EQ(Drawn(a, false), rifleA[3]);
    // Index 3 lies outside a list of two, so the part uses entry 0 instead of keeping the skin it
    // had.
    EXPECT_EQ(Drawn(b, false), rifleB[0]);
}

TEST_F(WeaponSkinsTest, EveryRifleModelHasEverySkinOnItsSkinnedParts) {
    for (int rifle = 0; rifle < content::RifleModels::kCount; ++rifle) {
        // Asking for the last skin also exposes a short list: a part lacking that entry would fall
        // back to its first material.
        PlayerPrefsManager::SetCurrentlySelectedSkinPref(content::RifleModels::kSkinCount - 1);
        engine::Node& holder = MakeNode("Holder");
        engine::Node& model = content::RifleModels::Build(holder, rifle);
        const auto appliers = model.GetComponentsInChildren<ApplyGunTexture>();
        ASSERT_GE(appliers.size(), 2u);
        for (ApplyGunTexture* part : appliers) {
            EXPECT_EQ(part->mats.size(), static_cast<size_t>(content::RifleModels::kSkinCount));
            // Checks the renderer that the applier itself selects, so the test holds for parts
            // with either kind.
            EXPECT_EQ(part->PartRenderer()->material(), part->mats.back());
        }
        engine::Destroy(holder);
        RunFrames(1);
    }
}

TEST_F(WeaponSkinsTest, SpaceReTexturesEachListedRendererWithItsOwnTexture) {
    // All three renderers start on one material, so writing a texture straight into it would
    // change every one of them. Separate results show that each listed renderer ends up with a
    // material of its own.
    auto shared = MakeMaterial("Shared");
    engine::Node& parts = MakeNode("Parts");
    auto& stock = parts.CreateChild("Stock").AddComponent<engine::MeshRenderer>(nullptr, shared);
    auto& barrel = parts.CreateChild("Barrel").AddComponent<engine::MeshRenderer>(nullptr, shared);
    auto& other = parts.CreateChild("Other").AddComponent<engine::MeshRenderer>(nullptr, shared);
    auto wood = std::make_shared<engine::Texture>("Wood", 2, 2);
    auto steel = std::make_shared<engine::Texture>("Steel", 2, 2);
    SniperTexture& tool = parts.AddComponent<SniperTexture>();
    // Renderers and textures pair up by position: stock takes wood and barrel takes steel.
    tool.attributes.push_back(GunSkin{{stock, barrel}, {wood, steel}});
    // A frame without the key shows that adding the tool changes nothing by itself.
    RunFrames(1);
    EXPECT_EQ(stock.material()->mainTexture, nullptr);
    engine::TouchInput::Get().KeyDown("Space");
    RunFrames(1);
    EXPECT_EQ(stock.material()->mainTexture, wood);
    EXPECT_EQ(barrel.material()->mainTexture, steel);
    EXPECT_EQ(other.material()->mainTexture, nullptr);  // shared the material, not listed
}

}  // namespace
