/*
 * Keeps the fixed tables of clothing colours, hats and bags, and turns a name into its RGB value
 * or its spoken words. Each table is built on the first call and then shared by reference, so
 * callers can hold on to it.
 */
#include "missions/Attire.h"

#include <algorithm>

const std::vector<Attire::Colour>& Attire::Colours() {
    // Strong colours far apart, so a briefing's word picks out one coat through the scope.
    static const std::vector<Colour> colours{
        {"red", {0.78f, 0.07f, 0.07f}},   {"pink", {0.93f, 0.38f, 0.66f}}, {"teal", {0.04f, 0.52f, 0.52f}},
        {"black", {0.07f, 0.07f, 0.08f}}, {"brown", {0.42f, 0.24f, 0.1f}}, {"lime", {0.56f, 0.86f, 0.1f}},
        {"camel", {0.8f, 0.62f, 0.4f}},   {"cyan", {0.1f, 0.78f, 0.9f}},   {"white", {0.94f, 0.94f, 0.92f}},
        {"grey", {0.5f, 0.5f, 0.52f}},    {"navy", {0.08f, 0.12f, 0.32f}}, {"cream", {0.92f, 0.86f, 0.66f}},
        {"orange", {0.98f, 0.5f, 0.08f}}, {"tan", {0.66f, 0.56f, 0.4f}},   {"charcoal", {0.2f, 0.2f, 0.22f}}};
    return colours;
}

const std::vector<std::string>& Attire::Hats() {
    static const std::vector<std::string> hats{"flatcap", "fedora", "beanie", "hardhat"};
    return hats;
}

const std::vector<std::string>& Attire::Bags() {
    static const std::vector<std::string> bags{"backpack", "briefcase", "satchel"};
    return bags;
}

// Matches case exactly: "navy" gives {0.08, 0.12, 0.32}, while "Navy" or an empty name gives
// nullopt, which no real colour can be mistaken for.
std::optional<glm::vec3> Attire::ColourNamed(const std::string& name) {
    for (const Colour& colour : Colours()) {
        if (name == colour.name) {
            return colour.rgb;
        }
    }
    return std::nullopt;
}

// Only pieces worded differently are listed; "beanie", or a name in neither table, comes back
// unchanged.
std::string Attire::Spoken(const std::string& piece) {
    if (piece == "flatcap") {
        return "flat cap";
    }
    if (piece == "hardhat") {
        return "hard hat";
    }
    if (piece == "fedora") {
        return "hat";
    }
    if (piece == "satchel") {
        return "shoulder bag";
    }
    return piece;
}
