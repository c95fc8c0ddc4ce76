#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace engine {
class Node;
}

namespace content {

// Who a character is, read at a glance through a scope by the clothes.
enum class CharacterRole { Target, Hostage, Civilian, Police, Gunman };

// Which outfit parts show: a matched top and bottom, a face and a hair.
struct CharacterLook {
    int clothes = 0;
    int face = 0;
    int hair = 0;
};

// The outfit parts of a built body, as lists for RandomClothes.
struct HumanoidOutfit {
    std::vector<engine::Ref<engine::Node>> tops, bottoms, faces, hairs;
};

// A low-poly humanoid of named parts. On the living body every part is a collider with a body-kind
// hit zone (the head's suffix is 0, so hits there count as head shots); on the dead body the same
// names are jointed dynamic bodies that fall and take the shot's impulse.
class Humanoid {
  public:
    static constexpr std::array<const char*, 7> kParts = {"Hips", "Spine", "Head", "ArmL",
                                                          "ArmR", "LegL",  "LegR"};
    static constexpr float kHeight = 1.78f;
    static constexpr float kHeadHeight = 0.27f;  // the head's ball, chin to crown

    // Builds the living body under `root` (feet at its origin, facing -z) with an Animation of the
    // standard clips. Behaviours (damage, movement) are the caller's.
    static HumanoidOutfit Build(engine::Node& root, CharacterRole role, CharacterLook look = {});
    // A bright safety vest over the torso: the mark a briefing names ("the civilians in yellow vests"),
    // plain through the scope at the first rifle's full zoom.
    static void AddMarkVest(engine::Node& root);
    // The dead body for a role and look: same part names and outfit.
    static engine::Template DeadBody(CharacterRole role, CharacterLook look = {});
    // How many outfit parts of each kind a role has.
    static int ClothesCount(CharacterRole role);
    static int FaceCount(CharacterRole role);
    static int HairCount(CharacterRole role);
    // The colours a role's coats come in, and the hats among its hair styles ("cap", "beanie"...).
    static std::vector<glm::vec3> CoatColours(CharacterRole role);
    static std::vector<std::string> Hats(CharacterRole role);
};

}  // namespace content
