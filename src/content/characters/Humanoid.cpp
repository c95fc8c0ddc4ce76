/*
 * Builds blocky human figures from nested nodes, either as a living character or as a ragdoll.
 * PaletteOf supplies a role's colours, BuildSkeleton makes the nodes and limbs, and BuildOutfit
 * adds all the role's tops, bottoms, faces and hair but shows one of each. Build gives the body
 * parts hit zones and adds animation; DeadBody gives the same parts rigid bodies and joints. Both
 * size their colliders from kShapes, and both need the skeleton first, because outfits and
 * colliders hang on its nodes. Figures stand on y = 0 and face -z.
 */
#include "content/characters/Humanoid.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/characters/HumanoidClips.h"
#include "content/characters/OutfitPiece.h"
#include "content/sounds/SoundBank.h"
#include "platform/animation/Animation.h"
#include "platform/core/Node.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weaponkit/HitZone.h"

namespace content {
namespace {
using engine::Mesh;
using engine::Node;
using glm::vec3;
using glm::vec4;

// The last three are headwear, and Hats reports them by name; a new hat style needs a case there
// and in HairMesh.
enum class HairStyle { Short, Long, Cap, PoliceCap, Beanie };
struct Hair {
    HairStyle style;
    vec4 color;
};
// With `balaclava` set, `skin` holds the colour of the cloth and not of the person.
struct Face {
    vec4 skin;
    bool balaclava = false;
};
// Tops and bottoms are matched by index, so the two lists need the same length. No list may be
// empty: BuildSkeleton reads first entries and BuildOutfit clamps to the size less one.
struct Palette {
    std::vector<vec4> tops;
    std::vector<vec4> bottoms;
    std::vector<Face> faces;
    std::vector<Hair> hairs;
};

constexpr vec4 kShoe{0.12f, 0.1f, 0.09f, 1};
constexpr vec4 kEye{0.08f, 0.07f, 0.07f, 1};
// Copied into the role palettes on the first PaletteOf call for each, so that call must not come
// from another file's static initialiser, which may run before this list is filled.
const std::vector<Face> kSkins = {{{0.96f, 0.8f, 0.66f, 1}},
                                  {{0.78f, 0.58f, 0.42f, 1}},
                                  {{0.5f, 0.34f, 0.22f, 1}},
                                  {{0.88f, 0.7f, 0.55f, 1}}};

// Each palette is built once and lives as long as the program, so callers may keep the reference.
// CharacterLook picks by position in these lists: reordering entries changes what existing looks
// wear.
const Palette& PaletteOf(CharacterRole role) {
    static const Palette target{
        {{0.78f, 0.07f, 0.07f, 1}, {0.6f, 0.04f, 0.1f, 1}},
        {{0.1f, 0.1f, 0.12f, 1}, {0.2f, 0.2f, 0.22f, 1}},
        kSkins,
        {{HairStyle::Short, {0.1f, 0.08f, 0.06f, 1}}, {HairStyle::Short, {0.35f, 0.22f, 0.1f, 1}}}};
    static const Palette hostage{
        {{0.98f, 0.5f, 0.08f, 1}},
        {{0.85f, 0.42f, 0.06f, 1}},
        kSkins,
        {{HairStyle::Short, {0.3f, 0.2f, 0.1f, 1}}, {HairStyle::Long, {0.15f, 0.1f, 0.05f, 1}}}};
    static const Palette civilian{{{0.35f, 0.6f, 0.9f, 1},
                                   {0.3f, 0.65f, 0.3f, 1},
                                   {0.95f, 0.85f, 0.3f, 1},
                                   {0.92f, 0.92f, 0.9f, 1},
                                   {0.55f, 0.55f, 0.58f, 1},
                                   {0.55f, 0.35f, 0.7f, 1}},
                                  {{0.2f, 0.3f, 0.55f, 1},
                                   {0.65f, 0.58f, 0.4f, 1},
                                   {0.15f, 0.15f, 0.17f, 1},
                                   {0.4f, 0.27f, 0.15f, 1},
                                   {0.45f, 0.45f, 0.48f, 1},
                                   {0.22f, 0.35f, 0.22f, 1}},
                                  kSkins,
                                  {{HairStyle::Short, {0.12f, 0.09f, 0.07f, 1}},
                                   {HairStyle::Long, {0.85f, 0.7f, 0.35f, 1}},
                                   {HairStyle::Short, {0.6f, 0.6f, 0.6f, 1}},
                                   {HairStyle::Cap, {0.8f, 0.15f, 0.15f, 1}},
                                   {HairStyle::Cap, {0.15f, 0.3f, 0.75f, 1}}}};
    static const Palette police{{{0.1f, 0.16f, 0.42f, 1}},
                                {{0.07f, 0.1f, 0.25f, 1}},
                                kSkins,
                                {{HairStyle::PoliceCap, {0.07f, 0.1f, 0.28f, 1}}}};
    static const Palette gunman{{{0.13f, 0.13f, 0.14f, 1}, {0.26f, 0.3f, 0.16f, 1}},
                                {{0.09f, 0.09f, 0.1f, 1}, {0.2f, 0.22f, 0.12f, 1}},
                                {{{0.09f, 0.09f, 0.1f, 1}, true}, {{0.2f, 0.22f, 0.12f, 1}, true}},
                                {{HairStyle::Beanie, {0.08f, 0.08f, 0.08f, 1}}}};
    switch (role) {
        case CharacterRole::Target:
            return target;
        case CharacterRole::Hostage:
            return hostage;
        case CharacterRole::Police:
            return police;
        case CharacterRole::Gunman:
            return gunman;
        case CharacterRole::Civilian:
            break;
    }
    return civilian;
}

glm::mat4 At(vec3 position, vec3 scale = vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

engine::MeshRenderer& Draw(Node& node, Mesh mesh, engine::MaterialPtr material) {
    mesh.MakeFlat();
    return node.AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)),
                                                   std::move(material));
}

// The pieces every body shares: the nodes, their placement, the limb meshes.
struct Skeleton {
    // None of these pointers own anything: the nodes belong to the tree under `root`, and the
    // Skeleton is only a handle used while the body is being built.
    Node* hips;
    Node* spine;
    Node* head;
    Node* arms[2];
    Node* legs[2];
    engine::MeshRenderer* sleeves[2];
    engine::MeshRenderer* hands[2];
    engine::MeshRenderer* trousers[2];
};

Skeleton BuildSkeleton(Node& root, const Palette& palette, engine::MaterialPtr vertexColours) {
    Skeleton s{};
    s.hips = &root.CreateChild("Hips");
    s.hips->SetLocalPosition({0, 0.96f, 0});
    s.spine = &s.hips->CreateChild("Spine");
    s.spine->SetLocalPosition({0, 0.1f, 0});
    s.head = &s.spine->CreateChild("Head");
    s.head->SetLocalPosition({0, 0.56f, 0});
    const char* arms[2] = {"ArmL", "ArmR"};
    const char* hands[2] = {"HandL", "HandR"};
    const char* legs[2] = {"LegL", "LegR"};
    const char* feet[2] = {"FootL", "FootR"};
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        Node& arm = s.spine->CreateChild(arms[side]);
        arm.SetLocalPosition({0.255f * x, 0.47f, 0});
        s.arms[side] = &arm;
        // The first palette colour only holds until BuildOutfit lets the shown top dye the sleeve.
        // Each limb has a material of its own.
        s.sleeves[side] =
            &Draw(arm, Mesh::Box({0.11f, 0.5f, 0.12f}), engine::MakeMaterial("Sleeve", palette.tops[0]));
        // Hangs the 0.5 m sleeve from the node's origin, so turning the node swings the arm from
        // the shoulder and not from its middle. The trousers are moved down for the same reason.
        s.sleeves[side]->mesh->Transform(At({0, -0.25f, 0}));
        Node& hand = arm.CreateChild(hands[side]);
        hand.SetLocalPosition({0, -0.56f, 0});
        s.hands[side] =
            &Draw(hand, Mesh::Box({0.09f, 0.13f, 0.1f}), engine::MakeMaterial("Hand", palette.faces[0].skin));

        Node& leg = s.hips->CreateChild(legs[side]);
        leg.SetLocalPosition({0.1f * x, -0.06f, 0});
        s.legs[side] = &leg;
        s.trousers[side] = &Draw(leg, Mesh::Box({0.15f, 0.84f, 0.16f}),
                                 engine::MakeMaterial("Trousers", palette.bottoms[0]));
        s.trousers[side]->mesh->Transform(At({0, -0.42f, 0}));
        Node& foot = leg.CreateChild(feet[side]);
        foot.SetLocalPosition({0, -0.86f, -0.04f});
        Draw(foot, Mesh::Box({0.13f, 0.08f, 0.25f}, kShoe), vertexColours);
    }
    return s;
}

// Coordinates are in the Head node's space, where the skull is centred at y = 0.1. Front is -z, so
// peaks sit at negative z and long hair hangs at positive z. Colours are baked into the vertices,
// so one shared material serves all hair.
Mesh HairMesh(const Hair& hair) {
    Mesh mesh;
    switch (hair.style) {
        case HairStyle::Short:
            mesh.Merge(Mesh::Sphere(0.128f, 10, 6, hair.color), At({0, 0.15f, 0.01f}, {1, 0.62f, 1}));
            break;
        case HairStyle::Long:
            mesh.Merge(Mesh::Sphere(0.13f, 10, 6, hair.color), At({0, 0.15f, 0.01f}, {1, 0.65f, 1}));
            mesh.Merge(Mesh::Box({0.24f, 0.26f, 0.07f}, hair.color), At({0, 0.04f, 0.1f}));
            break;
        case HairStyle::Cap:
            mesh.Merge(Mesh::Cylinder(0.13f, 0.08f, 10, hair.color), At({0, 0.2f, 0}));
            mesh.Merge(Mesh::Box({0.16f, 0.02f, 0.12f}, hair.color), At({0, 0.17f, -0.15f}));
            break;
        case HairStyle::PoliceCap:
            mesh.Merge(Mesh::Cylinder(0.145f, 0.1f, 10, hair.color), At({0, 0.22f, 0}));
            mesh.Merge(Mesh::Box({0.18f, 0.02f, 0.12f}, {0.05f, 0.05f, 0.05f, 1}), At({0, 0.18f, -0.15f}));
            mesh.Merge(Mesh::Box({0.05f, 0.05f, 0.02f}, {0.95f, 0.8f, 0.2f, 1}), At({0, 0.23f, -0.146f}));
            break;
        case HairStyle::Beanie:
            mesh.Merge(Mesh::Sphere(0.135f, 10, 6, hair.color), At({0, 0.16f, 0}, {1, 0.75f, 1}));
            break;
    }
    return mesh;
}

Mesh FaceMesh(const Face& face) {
    Mesh mesh = Mesh::Sphere(0.12f, 10, 8, face.skin);
    mesh.Transform(At({0, 0.1f, 0}, {1, 1.12f, 1}));
    mesh.Merge(Mesh::Box({0.1f, 0.1f, 0.1f}, face.skin), At({0, -0.02f, 0}));  // neck
    if (face.balaclava) {
        // A strip of real skin at eye height, over the cloth. Its front lies at -0.125 and that of
        // the eyes at -0.13, so the eyes still show.
        mesh.Merge(Mesh::Box({0.16f, 0.04f, 0.02f}, kSkins[1].skin), At({0, 0.13f, -0.115f}));
    }
    for (float x : {-0.04f, 0.04f}) {
        mesh.Merge(Mesh::Box({0.025f, 0.025f, 0.02f}, kEye), At({x, 0.13f, -0.12f}));
    }
    return mesh;
}

// Makes a child node for every variant and activates one per list, so an outfit can be changed by
// switching nodes on and off instead of rebuilding the body. The returned lists keep palette
// order.
HumanoidOutfit BuildOutfit(const Skeleton& s, const Palette& palette, CharacterRole role, CharacterLook look,
                           engine::MaterialPtr vertexColours) {
    HumanoidOutfit outfit;
    // An out-of-range look is pulled to the nearest entry: with a civilian's six tops, 9 becomes 5
    // and -1 becomes 0.
    const int clothes = std::clamp(look.clothes, 0, static_cast<int>(palette.tops.size()) - 1);
    for (size_t i = 0; i < palette.tops.size(); ++i) {
        Node& top = s.spine->CreateChild("Top" + std::to_string(i));
        // One material serves both the torso and the piece's dye, so the sleeves match the shirt.
        auto dye = engine::MakeMaterial("Top", palette.tops[i]);
        Mesh torso = Mesh::Box({0.4f, 0.5f, 0.25f});
        torso.Transform(At({0, 0.25f, 0}));
        torso.Merge(Mesh::Box({0.46f, 0.1f, 0.26f}), At({0, 0.46f, 0}));  // shoulders
        if (role == CharacterRole::Police) {
            torso.Merge(Mesh::Box({0.41f, 0.06f, 0.26f}, {0.95f, 0.85f, 0.2f, 1}), At({0, 0.3f, 0}));
        }
        if (role == CharacterRole::Target) {
            torso.Merge(Mesh::Box({0.1f, 0.32f, 0.02f}, {0.95f, 0.95f, 0.95f, 1}), At({0, 0.3f, -0.13f}));
        }
        Draw(top, std::move(torso), dye);
        auto& piece = top.AddComponent<OutfitPiece>();
        piece.dye = dye;
        piece.dyed = {engine::Ref<engine::MeshRenderer>(s.sleeves[0]),
                      engine::Ref<engine::MeshRenderer>(s.sleeves[1])};
        top.SetActive(static_cast<int>(i) == clothes);
        outfit.tops.emplace_back(&top);
    }
    for (size_t i = 0; i < palette.bottoms.size(); ++i) {
        Node& bottom = s.hips->CreateChild("Bottom" + std::to_string(i));
        auto dye = engine::MakeMaterial("Bottom", palette.bottoms[i]);
        Draw(bottom, Mesh::Box({0.38f, 0.24f, 0.25f}), dye);
        auto& piece = bottom.AddComponent<OutfitPiece>();
        piece.dye = dye;
        piece.dyed = {engine::Ref<engine::MeshRenderer>(s.trousers[0]),
                      engine::Ref<engine::MeshRenderer>(s.trousers[1])};
        // Reuses the index clamped against tops; if the list of bottoms were shorter, a high index
        // would show none.
        bottom.SetActive(static_cast<int>(i) == clothes);
        outfit.bottoms.emplace_back(&bottom);
    }
    const int face = std::clamp(look.face, 0, static_cast<int>(palette.faces.size()) - 1);
    for (size_t i = 0; i < palette.faces.size(); ++i) {
        Node& node = s.head->CreateChild("Face" + std::to_string(i));
        Draw(node, FaceMesh(palette.faces[i]), vertexColours);
        auto& piece = node.AddComponent<OutfitPiece>();
        // Hands take the face's skin colour, but a masked face holds cloth colour there, so the
        // hands get the dark shoe colour, like gloves.
        piece.dye = engine::MakeMaterial("Skin", palette.faces[i].balaclava ? kShoe : palette.faces[i].skin);
        piece.dyed = {engine::Ref<engine::MeshRenderer>(s.hands[0]),
                      engine::Ref<engine::MeshRenderer>(s.hands[1])};
        node.SetActive(static_cast<int>(i) == face);
        outfit.faces.emplace_back(&node);
    }
    const int hair = std::clamp(look.hair, 0, static_cast<int>(palette.hairs.size()) - 1);
    for (size_t i = 0; i < palette.hairs.size(); ++i) {
        // Hair colours no limb, so it carries no OutfitPiece and is left out of the dyeing loop
        // below.
        Node& node = s.head->CreateChild("Hair" + std::to_string(i));
        Draw(node, HairMesh(palette.hairs[i]), vertexColours);
        node.SetActive(static_cast<int>(i) == hair);
        outfit.hairs.emplace_back(&node);
    }
    // Shown parts dye their limbs now; hidden ones will when RandomClothes shows them.
    for (auto* list : {&outfit.tops, &outfit.bottoms, &outfit.faces}) {
        for (const auto& part : *list) {
            // Hidden pieces must be skipped: they share the same limbs, and the last one called
            // would win.
            if (part->activeSelf()) {
                part->GetComponent<OutfitPiece>()->OnEnable();
            }
        }
    }
    return outfit;
}

// The rifle hangs near the hand and runs along the arm's own length, so raising the arm brings it
// level. It is drawn only, with no collider or hit zone.
void AddRifle(Node& arm) {
    Node& rifle = arm.CreateChild("Rifle");
    rifle.SetLocalPosition({0.0f, -0.55f, -0.05f});
    Mesh mesh = Mesh::Box({0.05f, 0.95f, 0.09f}, {0.1f, 0.1f, 0.1f, 1});
    mesh.Transform(At({0, -0.25f, 0}));
    mesh.Merge(Mesh::Box({0.06f, 0.2f, 0.14f}, {0.35f, 0.22f, 0.1f, 1}), At({0, 0.25f, 0.02f}));  // stock
    mesh.Merge(Mesh::Box({0.04f, 0.08f, 0.14f}, {0.1f, 0.1f, 0.1f, 1}), At({0, -0.1f, 0.08f}));   // magazine
    Draw(rifle, std::move(mesh), engine::MakeMaterial("Rifle", vec4(1.0f)));
}

// One row drives both bodies: multiplier and suffix feed the living character's hit zone, while
// mass, swing and twist are used by the corpse.
struct PartShape {
    const char* name;
    vec3 size;  // box size, or (radius, 0, 0) for the head's sphere
    vec3 centre;
    float multiplier;
    int suffix;
    float mass;
    float swing;
    float twist;
};
// Parents come before their children, so the parent's rigid body is already there when a joint is
// added. Limb boxes cover the hand or foot as well: an arm box runs from 0.01 to -0.63, just past
// the hand's lower edge at -0.625, and a leg box ends at -0.9, level with the sole.
constexpr PartShape kShapes[] = {
    {"Hips", {0.36f, 0.24f, 0.24f}, {0, 0, 0}, 1.0f, 1, 10.0f, 0, 0},
    {"Spine", {0.42f, 0.56f, 0.26f}, {0, 0.27f, 0}, 1.0f, 2, 14.0f, 25, 15},
    {"Head", {0.135f, 0, 0}, {0, 0.1f, 0}, 4.0f, 0, 4.0f, 35, 30},
    {"ArmL", {0.12f, 0.64f, 0.12f}, {0, -0.31f, 0}, 0.6f, 3, 3.0f, 80, 30},
    {"ArmR", {0.12f, 0.64f, 0.12f}, {0, -0.31f, 0}, 0.6f, 4, 3.0f, 80, 30},
    {"LegL", {0.16f, 0.9f, 0.16f}, {0, -0.45f, 0}, 0.7f, 5, 6.0f, 60, 15},
    {"LegR", {0.16f, 0.9f, 0.16f}, {0, -0.45f, 0}, 0.7f, 6, 6.0f, 60, 15},
};

engine::Collider& AddShape(Node& part, const PartShape& shape) {
    engine::Collider* collider;
    if (shape.size.y == 0.0f) {
        collider = &part.AddComponent<engine::SphereCollider>(shape.size.x);
    } else {
        collider = &part.AddComponent<engine::BoxCollider>(shape.size);
    }
    collider->SetCenter(shape.centre);
    return *collider;
}

// A name not tested here falls through to the right leg, so a new row in kShapes needs its own
// test.
Node& PartNamed(const Skeleton& s, const char* name) {
    const std::string n = name;
    if (n == "Hips")
        return *s.hips;
    if (n == "Spine")
        return *s.spine;
    if (n == "Head")
        return *s.head;
    if (n == "ArmL")
        return *s.arms[0];
    if (n == "ArmR")
        return *s.arms[1];
    if (n == "LegL")
        return *s.legs[0];
    return *s.legs[1];
}
}  // namespace

// Valid `clothes` values run from 0 to this less one; the count comes from tops and stands for
// bottoms too.
int Humanoid::ClothesCount(CharacterRole role) {
    return static_cast<int>(PaletteOf(role).tops.size());
}
int Humanoid::FaceCount(CharacterRole role) {
    return static_cast<int>(PaletteOf(role).faces.size());
}
int Humanoid::HairCount(CharacterRole role) {
    return static_cast<int>(PaletteOf(role).hairs.size());
}

std::vector<glm::vec3> Humanoid::CoatColours(CharacterRole role) {
    std::vector<glm::vec3> coats;
    for (const vec4& top : PaletteOf(role).tops) {
        coats.emplace_back(top);
    }
    return coats;
}

// One entry per hat in the palette, repeats included: civilians give "cap" twice, and a target
// gives an empty list.
std::vector<std::string> Humanoid::Hats(CharacterRole role) {
    std::vector<std::string> hats;
    for (const Hair& hair : PaletteOf(role).hairs) {
        switch (hair.style) {
            case HairStyle::Cap:
                hats.emplace_back("cap");
                break;
            case HairStyle::PoliceCap:
                hats.emplace_back("policecap");
                break;
            case HairStyle::Beanie:
                hats.emplace_back("beanie");
                break;
            default:
                break;
        }
    }
    return hats;
}

// Hit zones are added here, so `root` should already carry its DamageManager. The returned lists
// hold the variants that RandomClothes switches between.
HumanoidOutfit Humanoid::Build(Node& root, CharacterRole role, CharacterLook look) {
    const Palette& palette = PaletteOf(role);
    auto vertexColours = engine::MakeMaterial("VertexColours");
    const Skeleton s = BuildSkeleton(root, palette, vertexColours);
    for (const PartShape& shape : kShapes) {
        Node& part = PartNamed(s, shape.name);
        AddShape(part, shape);
        auto& zone =
            part.AddComponent<engine::HitZone>(engine::HitZone::Kind::Body, shape.multiplier, shape.suffix);
        zone.hitSound = SoundBank::Get().fleshImpact;
    }
    if (role == CharacterRole::Gunman) {
        AddRifle(*s.arms[1]);
    }
    HumanoidOutfit outfit = BuildOutfit(s, palette, role, look, vertexColours);
    // Added to the living body alone; the corpse is left to physics.
    auto& animation = root.AddComponent<engine::Animation>();
    for (auto& clip : HumanoidClips::All()) {
        animation.AddClip(std::move(clip));
    }
    return outfit;
}

void Humanoid::AddMarkVest(Node& root) {
    // Works on a living body and on a corpse, since both have these nodes; without them it does
    // nothing. Each call adds another vest.
    Node* spine = root.Child("Hips") ? root.Child("Hips")->Child("Spine") : nullptr;
    if (!spine) {
        return;
    }
    Node& vest = spine->CreateChild("MarkVest");
    // The vest stands 2 cm clear of the main torso box on each side, and the bands another half
    // centimetre, so each layer shows over the one beneath.
    Mesh mesh = Mesh::Box({0.44f, 0.42f, 0.29f}, {0.86f, 1.0f, 0.12f, 1});
    mesh.Transform(At({0, 0.26f, 0}));
    for (const float y : {0.14f, 0.34f}) {  // the grey reflective bands
        mesh.Merge(Mesh::Box({0.45f, 0.04f, 0.3f}, {0.78f, 0.8f, 0.82f, 1}), At({0, y, 0}));
    }
    auto glow = engine::MakeMaterial("MarkVest");
    glow->emission = vec3(0.25f, 0.3f, 0.02f);  // it still reads at dusk and under the night scope
    Draw(vest, std::move(mesh), std::move(glow));
}

// Nothing is built at this point: role and look are copied into the template, and the nodes appear
// when it runs. The corpse shares the living body's shapes and clothes but gets no hit zones,
// rifle or clips.
engine::Template Humanoid::DeadBody(CharacterRole role, CharacterLook look) {
    return engine::Template{"DeadBody", [role, look](Node& root) {
                                const Palette& palette = PaletteOf(role);
                                auto vertexColours = engine::MakeMaterial("VertexColours");
                                const Skeleton s = BuildSkeleton(root, palette, vertexColours);
                                // One group per body: its parts overlap at the joints and must not push each
                                // other apart.
                                const int group = static_cast<int>(root.id().index);
                                for (const PartShape& shape : kShapes) {
                                    Node& part = PartNamed(s, shape.name);
                                    AddShape(part, shape).SetIgnoreGroup(group);
                                    auto& body = part.AddComponent<engine::RigidBody>(
                                        engine::RigidBody::Type::Dynamic, shape.mass);
                                    body.drag = 0.1f;
                                    body.angularDrag = 0.6f;
                                    // The hips have zero swing and so get no joint: they are the
                                    // free root from which the other six parts hang.
                                    if (shape.swing > 0.0f) {
                                        part.AddComponent<engine::Joint>(shape.swing, shape.twist);
                                    }
                                }
                                BuildOutfit(s, palette, role, look, vertexColours);
                            }};
}

}  // namespace content
