/*
 * Turns a CharacterSpec into a living character on a new child node and prepares the body it will
 * leave. Make adds the DamageManager, has Humanoid build the nodes and clothes, then chooses one
 * of three ways to dress the corpse: the random outfit last worn, the role's clothes with attire
 * on top, or the plain look. Behaviour components come last, once the nodes they point to exist.
 */
#include "content/characters/CharacterFactory.h"

#include "combat/DamageManager.h"
#include "combat/Enemy.h"
#include "combat/EnemyShoot.h"
#include "combat/RandomClothes.h"
#include "content/characters/LookWorn.h"
#include "content/sounds/SoundBank.h"
#include "platform/core/Node.h"
#include "platform/physics/CharacterController.h"

namespace content {

engine::Node& CharacterFactory::Make(engine::Node& parent, const CharacterSpec& sheet) {
    engine::Node& root = parent.CreateChild(sheet.name);
    root.SetPosition(sheet.position);
    root.SetEulerAngles({0.0f, sheet.yawDegrees, 0.0f});
    // The damage component first: the parts' hit zones look for it when they become active.
    auto& damage = root.AddComponent<DamageManager>();
    damage.hp = sheet.hp;
    damage.hitsound = {SoundBank::Get().fleshImpact};
    const HumanoidOutfit outfit = Humanoid::Build(root, sheet.role, sheet.look);
    root.AddComponent<engine::CharacterController>(0.35f, Humanoid::kHeight);

    if (sheet.randomOutfit) {
        auto& clothes = root.AddComponent<RandomClothes>();
        clothes.randomizeCloth = RandomizeClothes::Yes;
        clothes.randomizeFaceNHair = RandomizeFaceNHair::Yes;
        clothes.tops = outfit.tops;
        clothes.bottoms = outfit.bottoms;
        clothes.faces = outfit.faces;
        clothes.hairs = outfit.hairs;
        // The corpse wears what the living character was last dressed in.
        engine::Ref<RandomClothes> worn(clothes);
        const CharacterRole role = sheet.role;
        damage.deadbody.push_back(engine::Template{
            "DeadBody", [worn, role](engine::Node& body) {
                CharacterLook look;
                // Read when the corpse is built, not here; if the clothes component is gone by
                // then, the default look is used.
                if (const RandomClothes* c = worn.get()) {
                    look = CharacterLook{c->randCounterClothes, c->randCounterFace, c->randCounterHair};
                }
                Humanoid::DeadBody(role, look).build(body);
            }});
    } else if (!sheet.attire.Empty()) {
        LookWorn::Dress(root, sheet.attire);
        const engine::Template bare = Humanoid::DeadBody(sheet.role, sheet.look);
        // Copies are captured because `sheet` may be gone when the template runs.
        damage.deadbody.push_back(
            engine::Template{"DeadBody", [bare, attire = sheet.attire](engine::Node& body) {
                                 bare.build(body);
                                 LookWorn::Dress(body, attire);
                             }});
    } else {
        damage.deadbody.push_back(Humanoid::DeadBody(sheet.role, sheet.look));
    }

    if (sheet.wander) {
        root.AddComponent<Enemy>();
    }
    if (sheet.role == CharacterRole::Gunman) {
        auto& shoot = root.AddComponent<EnemyShoot>();
        // The path spells out the node names Humanoid gives the arm and rifle; rename one there
        // and it no longer matches. Only gunmen are given a rifle.
        shoot.MuzzlePoint = engine::Ref<engine::Node>(root.Find("Hips/Spine/ArmR/Rifle"));
    }
    return root;
}

}  // namespace content
