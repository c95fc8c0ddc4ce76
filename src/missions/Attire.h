#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// What a character is dressed in by name, as data/missions.json's "look" says it and a briefing
// reads it out: "the man in the camel coat and brown hat, with a shoulder bag".
//   look {coat, trousers, hat, hatColour, bag}
//     coat, trousers, hatColour  a colour of Colours()
//     hat                        flatcap | fedora | beanie | hardhat
//     bag                        backpack | briefcase | satchel
// Every field may be left out; an empty look leaves the character's own clothes on. The mission
// reader refuses a name the game cannot make.
struct Attire {
    std::string coat;
    std::string trousers;
    std::string hat;
    std::string hatColour;
    std::string bag;

    bool Empty() const { return coat.empty() && trousers.empty() && hat.empty() && bag.empty(); }

    struct Colour {
        const char* name;
        glm::vec3 rgb;
    };
    static const std::vector<Colour>& Colours();
    static const std::vector<std::string>& Hats();
    static const std::vector<std::string>& Bags();
    static std::optional<glm::vec3> ColourNamed(const std::string& name);
    // The words a briefing uses for a hat or a bag ("flat cap", "shoulder bag").
    static std::string Spoken(const std::string& piece);
};
