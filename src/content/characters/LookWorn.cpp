/*
 * Turns a look into visible changes on an already built body. Dress first recolours the materials
 * of the coat and trouser parts, then generates hat and bag meshes from simple solids and hangs
 * them on new child nodes of the head, spine or right hand, so they move with that part. Nodes are
 * found by path from the root, and a step whose node or colour is missing does nothing. Wardrobe
 * is independent of any body: it gathers the coats and hats that the mission check compares.
 */
#include "content/characters/LookWorn.h"

#include <memory>
#include <string>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/PlaceArt.h"
#include "content/characters/Humanoid.h"
#include "platform/core/Node.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Mesh;
using engine::Node;
using glm::vec3;
using glm::vec4;

// The scale acts first, about the mesh's own centre, so it never stretches the offset: the
// beanie's ball, 0.145 in radius, squashed by 0.8 and raised 0.17, tops out at 0.286.
glm::mat4 At(vec3 position, vec3 scale = vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

vec4 Paint(const std::string& name, vec3 fallback) {
    return vec4(Attire::ColourNamed(name).value_or(fallback), 1.0f);
}

void Draw(Node& node, Mesh mesh) {
    mesh.MakeFlat();
    node.AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)),
                                            engine::MakeMaterial("VertexColours"));
}

// Every outfit part of one kind takes the colour, so whichever is shown (and the limbs it dyes)
// wears it.
void Recolour(Node* parent, const std::string& prefix, const std::string& colour) {
    // An unknown colour name leaves the outfit as built; only hats have a fallback colour.
    const auto rgb = Attire::ColourNamed(colour);
    if (!parent || !rgb) {
        return;
    }
    // Looks at direct children only, and rfind from position 0 is a starts-with test, so the
    // caller must pass the node that directly holds the parts.
    for (const auto& part : parent->children()) {
        if (part->name().rfind(prefix, 0) != 0) {
            continue;
        }
        // The material is changed in place, not replaced, so whatever else holds the same material
        // takes the colour too.
        if (auto* renderer = part->GetComponent<engine::MeshRenderer>(); renderer && renderer->material()) {
            renderer->material()->color = vec4(*rgb, 1.0f);
        }
    }
}

// Sized to read through a scope at two hundred metres, a little larger than life.
Mesh HatMesh(const std::string& hat, vec4 colour) {
    Mesh mesh;
    // Keeps 40% of the hat's colour and darkens the rest: a channel of 0.5 becomes 0.2. Both
    // alphas are 1, so the band stays opaque.
    const vec4 band = glm::mix(colour, vec4(0, 0, 0, 1), 0.6f);
    if (hat == "flatcap") {
        mesh.Merge(Mesh::Cylinder(0.14f, 0.07f, 12, colour), At({0, 0.21f, 0.01f}));
        // The peak points to -z, the way the body faces. It reaches z -0.21, while the crown's
        // front edge stops at -0.13.
        mesh.Merge(Mesh::Box({0.2f, 0.03f, 0.12f}, colour), At({0, 0.19f, -0.15f}));
    } else if (hat == "fedora") {
        mesh.Merge(Mesh::Cylinder(0.24f, 0.025f, 14, colour), At({0, 0.2f, 0}));
        mesh.Merge(Mesh::Cylinder(0.13f, 0.14f, 12, colour), At({0, 0.28f, 0}));
        // Slightly wider than the 0.13 crown, so the band lies outside it instead of fighting for
        // the same surface.
        mesh.Merge(Mesh::Cylinder(0.135f, 0.035f, 12, band), At({0, 0.235f, 0}));
    } else if (hat == "beanie") {
        mesh.Merge(Mesh::Sphere(0.145f, 10, 6, colour), At({0, 0.17f, 0}, {1, 0.8f, 1}));
        mesh.Merge(Mesh::Cylinder(0.148f, 0.05f, 12, band), At({0, 0.14f, 0}));
    } else if (hat == "hardhat") {
        mesh.Merge(Mesh::Sphere(0.155f, 12, 6, colour), At({0, 0.2f, 0}, {1, 0.75f, 1.05f}));
        mesh.Merge(Mesh::Cylinder(0.19f, 0.02f, 14, colour), At({0, 0.17f, -0.02f}));
    }
    return mesh;
}

void PutOnHat(Node& root, const Attire& attire) {
    Node* head = root.Find("Hips/Spine/Head");
    if (!head || attire.hat.empty()) {
        return;
    }
    const vec3 fallback = attire.hat == "hardhat" ? vec3(0.95f) : vec3(0.15f);
    Draw(head->CreateChild("Hat"), HatMesh(attire.hat, Paint(attire.hatColour, fallback)));
}

void PutOnBag(Node& root, const Attire& attire) {
    if (attire.bag == "backpack") {
        if (Node* spine = root.Find("Hips/Spine")) {
            Mesh pack = Mesh::Box({0.34f, 0.4f, 0.18f}, {0.16f, 0.17f, 0.2f, 1});
            // The back is on +z: the pack fills z 0.12 to 0.30, and the pocket below starts at
            // 0.29, overlapping so no gap shows.
            pack.Transform(At({0, 0.28f, 0.21f}));
            pack.Merge(Mesh::Box({0.28f, 0.12f, 0.06f}, {0.3f, 0.3f, 0.34f, 1}), At({0, 0.18f, 0.32f}));
            for (float x : {-0.12f, 0.12f}) {
                pack.Merge(Mesh::Box({0.05f, 0.42f, 0.03f}, {0.16f, 0.17f, 0.2f, 1}), At({x, 0.3f, -0.135f}));
            }
            Draw(spine->CreateChild("Bag"), std::move(pack));
        }
    } else if (attire.bag == "briefcase") {
        if (Node* hand = root.Find("Hips/Spine/ArmR/HandR")) {
            Mesh suitcase = Mesh::Box({0.1f, 0.32f, 0.44f}, {0.36f, 0.2f, 0.09f, 1});
            suitcase.Transform(At({0.02f, -0.2f, 0}));
            suitcase.Merge(Mesh::Box({0.03f, 0.06f, 0.12f}, {0.1f, 0.08f, 0.06f, 1}), At({0.02f, -0.02f, 0}));
            Draw(hand->CreateChild("Bag"), std::move(suitcase));
        }
    } else if (attire.bag == "satchel") {
        if (Node* spine = root.Find("Hips/Spine")) {
            const vec4 leather{0.62f, 0.44f, 0.22f, 1};
            Mesh bag = Mesh::Box({0.1f, 0.3f, 0.36f}, leather);
            bag.Transform(At({-0.27f, -0.05f, 0}));
            Mesh strap = Mesh::Box({0.06f, 0.78f, 0.29f}, leather);
            // The strap tilts about its own centre before it is lifted to the chest. Its lower end
            // lands near x -0.22, y -0.04, against the bag's inner side.
            strap.Transform(glm::rotate(At({0, 0.28f, 0}), glm::radians(-34.0f), {0, 0, 1}));
            bag.Merge(strap);
            Draw(spine->CreateChild("Bag"), std::move(bag));
        }
    }
}

}  // namespace

void LookWorn::Dress(Node& root, const Attire& attire) {
    if (attire.Empty()) {
        return;
    }
    // Nothing here looks for an earlier Hat or Bag node, so dressing one body twice would stack a
    // second set.
    Recolour(root.Find("Hips/Spine"), "Top", attire.coat);
    Recolour(root.Find("Hips"), "Bottom", attire.trousers);
    PutOnHat(root, attire);
    PutOnBag(root, attire);
}

TargetLookCheck::Wardrobe LookWorn::Wardrobe() {
    TargetLookCheck::Wardrobe wardrobe;
    // These keys are the role names the check looks up; Target and Gunman are not entered.
    for (const auto& [name, role] :
         {std::pair{"civilian", CharacterRole::Civilian}, std::pair{"hostage", CharacterRole::Hostage},
          std::pair{"police", CharacterRole::Police}}) {
        auto& clothes = wardrobe.byRole[name];
        clothes.coats = Humanoid::CoatColours(role);
        clothes.hats = Humanoid::Hats(role);
    }
    wardrobe.crowdCoats = art::CrowdCoats();
    return wardrobe;
}

}  // namespace content
