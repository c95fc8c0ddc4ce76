/*
 * Checks that a mission is refused when someone else in it could be mistaken for the target, or
 * when the briefing leaves out part of his look. Small builders make a wardrobe, people and a
 * mission around one dealer in a teal coat, and the tests change a single thing at a time. Most
 * call Problem, which returns the reason as text, empty when there is none. The last goes through
 * Check, which takes the briefing from the game data and throws the reason with the file and
 * mission in front.
 */
#include "missions/TargetLookCheck.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "missions/MissionCatalog.h"
#include "missions/MissionEntry.h"
#include "profile/GameData.h"

namespace {

// What people wear when their entry does not say. No coat colour here passes for teal and no hat
// is a fedora, so the dealer is unmistakable until a test adds a clashing item.
TargetLookCheck::Wardrobe Wardrobe() {
    TargetLookCheck::Wardrobe wardrobe;
    wardrobe.byRole["civilian"] = {{{0.35f, 0.6f, 0.9f}, {0.95f, 0.85f, 0.3f}}, {"cap"}};
    wardrobe.byRole["police"] = {{{0.1f, 0.16f, 0.42f}}, {"policecap"}};
    wardrobe.crowdCoats = {{0.6f, 0.6f, 0.58f}};
    return wardrobe;
}

Attire Wear(const std::string& coat, const std::string& hat = "", const std::string& bag = "") {
    Attire look;
    look.coat = coat;
    look.hat = hat;
    look.bag = bag;
    return look;
}

// Without a look the person is judged by what the wardrobe could give their role.
CharacterEntry Person(const std::string& name, MissionRole role, Attire look = {}) {
    CharacterEntry character;
    character.name = name;
    character.role = role;
    character.look = std::move(look);
    return character;
}

// The dealer always comes first and wears all three parts, so each part can be both copied by
// someone and left out of a briefing. The number 3 is what the refusal prints, whatever the
// entry's place in the catalog.
MissionEntry Entry(const std::vector<CharacterEntry>& others) {
    MissionEntry entry;
    entry.number = 3;
    entry.characters.push_back(Person("Dealer", MissionRole::Target, Wear("teal", "fedora", "backpack")));
    entry.characters.insert(entry.characters.end(), others.begin(), others.end());
    return entry;
}

// The plural "backpacks" is deliberate input: it must count as naming the backpack.
const std::string kBriefing = "Kill the dealer in the teal coat and brown hat. He carries backpacks.";

TEST(TargetLookCheck, RefusesAnyoneWhoCouldPassForTheTarget) {
    struct Case {
        const char* what;
        std::vector<CharacterEntry> others;
        std::string refusal;  // a part of the reason; empty when the mission passes
    };
    // The cyan coat marks the near side of the colour comparison, as it must not pass for teal. A
    // gunman may go without a look, but a second target may not, since the player has to recognise
    // him too.
    const Case cases[] = {
        {"people in other clothes",
         {Person("Shopper", MissionRole::Bystander), Person("Cop", MissionRole::Police)},
         ""},
        {"a gunman needs no look", {Person("Masked", MissionRole::Gunman)}, ""},
        {"a coat of another colour", {Person("Other", MissionRole::Civilian, Wear("cyan"))}, ""},
        {"a bystander in his coat",
         {Person("Twin", MissionRole::Bystander, Wear("teal"))},
         "bystander Twin may wear the colour of Dealer's teal coat"},
        {"his hat",
         {Person("Hat", MissionRole::Bystander, Wear("red", "fedora"))},
         "bystander Hat wears Dealer's hat too"},
        {"his bag",
         {Person("Bag", MissionRole::Hostage, Wear("red", "", "backpack"))},
         "hostage Bag carries Dealer's backpack too"},
        {"a second target without a look",
         {Person("Other", MissionRole::Target)},
         "target Other has no look"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = TargetLookCheck::Problem(Entry(c.others), Wardrobe(), kBriefing);
        // The empty case needs its own branch: searching for an empty string succeeds in any text,
        // so the other check would pass even if a problem were reported.
        if (c.refusal.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.refusal), std::string::npos) << problem;
        }
    }
}

TEST(TargetLookCheck, WhatPeopleWearUnlessToldCounts) {
    const std::vector<CharacterEntry> bystander{Person("Shopper", MissionRole::Bystander)};
    TargetLookCheck::Wardrobe wardrobe = Wardrobe();
    // A bystander draws from the civilian wardrobe. This teal and the one added to the crowd below
    // differ slightly and both are refused, so a coat need not match one exact value to clash.
    wardrobe.byRole["civilian"].coats.push_back({0.05f, 0.5f, 0.5f});
    EXPECT_NE(
        TargetLookCheck::Problem(Entry(bystander), wardrobe, kBriefing).find("bystander Shopper may wear"),
        std::string::npos)
        << "a bystander dressed at random may come out in a teal coat";
    // Starts again from the clean wardrobe, so the hat alone has to cause the next refusal and not
    // the coat added above.
    wardrobe = Wardrobe();
    wardrobe.byRole["civilian"].hats.push_back("fedora");
    EXPECT_NE(TargetLookCheck::Problem(Entry(bystander), wardrobe, kBriefing).find("wears Dealer's hat"),
              std::string::npos);
    wardrobe = Wardrobe();
    wardrobe.crowdCoats.push_back({0.1f, 0.55f, 0.5f});
    // The mission holds nobody but the dealer here, so only the crowd's coats can clash.
    EXPECT_NE(TargetLookCheck::Problem(Entry({}), wardrobe, kBriefing).find("the place's crowds"),
              std::string::npos);
}

TEST(TargetLookCheck, TheBriefingMustNameEveryPartOfTheLook) {
    struct Case {
        std::string briefing;
        std::string refusal;
    };
    // Letter case is ignored, as "HAT" and "Teal" show, but parts of words do not count: "Steal"
    // does not name teal and "backpacker's" does not name the backpack.
    const Case cases[] = {
        {kBriefing, ""},
        {"The dealer wears a hat and a backpack.", "does not name its teal coat"},
        {"The dealer in teal carries a backpack.", "does not name the hat"},
        {"The dealer in teal wears a HAT.", "does not name the backpack"},
        {"Teal, a hat, and a backpacker's grin.", "does not name the backpack"},
        {"Steal his hat and backpack.", "does not name its teal coat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.briefing);
        const std::string problem = TargetLookCheck::Problem(Entry({}), Wardrobe(), c.briefing);
        if (c.refusal.empty()) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_NE(problem.find(c.refusal), std::string::npos) << problem;
        }
    }
}

TEST(TargetLookCheck, CheckNamesTheFileAndTheMission) {
    MissionCatalog catalog;
    catalog.missions.push_back(Entry({}));
    GameData data;
    // Objective and hint are read together as the briefing: the coat is named in one, the hat and
    // backpack in the other, and the pair passes.
    data.levelObjectives = {"Kill the dealer in teal."};
    data.levelHints = {"He wears a hat and backpack."};
    EXPECT_NO_THROW(TargetLookCheck::Check(catalog, data, Wardrobe(), "missions.json"));
    // The objective still names the coat, so the missing hat and backpack are what is left to
    // refuse.
    data.levelHints = {"Look for him."};
    try {
        TargetLookCheck::Check(catalog, data, Wardrobe(), "missions.json");
        FAIL() << "the briefing does not name his hat";
    } catch (const MissionCatalogError& error) {
        EXPECT_NE(std::string(error.what()).find("missions.json: mission 3: the briefing"), std::string::npos)
            << error.what();
    }
}

}  // namespace
