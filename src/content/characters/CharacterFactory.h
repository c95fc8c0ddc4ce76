#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/characters/Humanoid.h"
#include "missions/Attire.h"

namespace engine {
class Node;
}

namespace content {

// What a mission asks for in one character.
struct CharacterSpec {
    std::string name;
    CharacterRole role = CharacterRole::Civilian;
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
    CharacterLook look;
    Attire attire;  // a look of its own over the role's clothes; empty for most
    int hp = 100;
    bool wander = false;        // an Enemy that picks random targets and runs or stands
    bool randomOutfit = false;  // RandomClothes re-dresses on every enable
};

// A complete shootable character: the humanoid body, a DamageManager whose dead body wears the
// same outfit, and a character controller. Wanderers get an Enemy, gunmen an EnemyShoot (the
// scene sets its opponent and isPolice).
class CharacterFactory {
  public:
    static engine::Node& Make(engine::Node& parent, const CharacterSpec& sheet);
};

}  // namespace content
