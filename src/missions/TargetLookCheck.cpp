/*
 * Compares each target's attire with the briefing's words and with what the other people in the
 * mission may wear. Check walks the catalogue and joins each mission's objective and hint into one
 * text, which Problem tests target by target: first that he has a coat, then that the text names
 * his clothes, then that nobody can pass for him. The helpers pass results back as plain strings,
 * an empty one meaning nothing was found, and Check turns the first non-empty one into an
 * exception. Nothing is kept between calls.
 */
#include "missions/TargetLookCheck.h"

#include <algorithm>
#include <cctype>

#include "missions/Attire.h"
#include "missions/MissionCatalog.h"
#include "missions/MissionEntry.h"
#include "profile/GameData.h"

namespace {

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A position past the end counts as no letter, so the end of the text closes a word just as a
// space does.
bool LetterAt(const std::string& text, size_t at) {
    return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
}

// Whether `text` holds `words` as words of their own, one or many ("backpacks"), not inside
// longer ones ("tan" in "stands").
bool Says(const std::string& text, const std::string& words) {
    // A match inside a longer word does not end the search. In "he stands in a tan coat" the "tan"
    // of "stands" is rejected, and the search goes on from the next character to the real one.
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const bool startsWord = at == 0 || !LetterAt(text, at - 1);
        const size_t end = at + words.size();
        // A trailing "s" passes only if the word stops there: "backpacks" names a backpack, while
        // "backpackstrap" does not.
        const bool endsWord = !LetterAt(text, end) || (text[end] == 's' && !LetterAt(text, end + 1));
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

// The role whose clothes a character wears: a bystander is dressed as a civilian.
std::string ClothesRole(MissionRole role) {
    switch (role) {
        case MissionRole::Hostage:
            return "hostage";
        case MissionRole::Police:
            return "police";
        case MissionRole::Gunman:
            return "gunman";
        case MissionRole::Target:
            return "target";
        default:
            return "civilian";
    }
}

// LookAlike uses this to leave out targets and gunmen alike, so two targets dressed the same are
// not reported against each other.
bool IsTarget(const CharacterEntry& character) {
    return character.role == MissionRole::Target || character.role == MissionRole::Gunman;
}

// Used for messages only. Wardrobe lookups go through ClothesRole, which files a bystander under
// "civilian".
std::string RoleName(MissionRole role) {
    return role == MissionRole::Bystander ? "bystander" : ClothesRole(role);
}

struct Look {
    std::vector<glm::vec3> coats;
    std::vector<std::string> hats;
    std::vector<std::string> bags;
};

// Everything a character may turn up in: its look where the data gives one, else any of its
// role's outfits.
Look PossibleLook(const CharacterEntry& character, const TargetLookCheck::Wardrobe& wardrobe) {
    Look look;
    const Attire& attire = character.look;
    const auto clothes = wardrobe.byRole.find(ClothesRole(character.role));
    // One named coat stands in for the whole list of the role. With no colour found for the name,
    // every coat of the role stays possible.
    if (const auto coat = Attire::ColourNamed(attire.coat)) {
        look.coats.push_back(*coat);
    } else if (clothes != wardrobe.byRole.end()) {
        look.coats = clothes->second.coats;
    }
    if (!attire.hat.empty()) {
        look.hats.push_back(attire.hat);
    } else if (clothes != wardrobe.byRole.end()) {
        look.hats = clothes->second.hats;
    }
    // The wardrobe lists no bags by role, so a bag counts only when the character's own look gives
    // one.
    if (!attire.bag.empty()) {
        look.bags.push_back(attire.bag);
    }
    return look;
}

bool NearAny(glm::vec3 colour, const std::vector<glm::vec3>& colours) {
    return std::any_of(colours.begin(), colours.end(), [&](glm::vec3 other) {
        return glm::distance(colour, other) < TargetLookCheck::kSameColour;
    });
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// What the briefing leaves unsaid of a target's look, if anything.
std::string UnnamedPart(const Attire& attire, const std::string& briefing) {
    const std::string text = Lower(briefing);
    if (!Says(text, attire.coat)) {
        return "its " + attire.coat + " coat";
    }
    // A hat or bag is optional, so an empty one is skipped; the coat was tested above without that
    // exception.
    for (const std::string& piece : {attire.hat, attire.bag}) {
        if (!piece.empty() && !Says(text, Attire::Spoken(piece))) {
            return "the " + Attire::Spoken(piece);
        }
    }
    return "";
}

// Who else in the mission could pass for the target, in words; empty when nobody.
std::string LookAlike(const CharacterEntry& target, const MissionEntry& entry,
                      const TargetLookCheck::Wardrobe& wardrobe) {
    const Attire& attire = target.look;
    const glm::vec3 coat = *Attire::ColourNamed(attire.coat);
    for (const CharacterEntry& other : entry.characters) {
        if (IsTarget(other)) {
            continue;
        }
        const Look look = PossibleLook(other, wardrobe);
        const std::string who = RoleName(other.role) + " " + other.name;
        if (NearAny(coat, look.coats)) {
            return who + " may wear the colour of " + target.name + "'s " + attire.coat + " coat";
        }
        if (!attire.hat.empty() && Has(look.hats, attire.hat)) {
            return who + " wears " + target.name + "'s " + Attire::Spoken(attire.hat) + " too";
        }
        if (!attire.bag.empty() && Has(look.bags, attire.bag)) {
            return who + " carries " + target.name + "'s " + Attire::Spoken(attire.bag) + " too";
        }
    }
    // Crowd figures come last and are compared by coat alone, the only thing the wardrobe records
    // of them.
    if (NearAny(coat, wardrobe.crowdCoats)) {
        return "the place's crowds wear the colour of " + target.name + "'s " + attire.coat + " coat";
    }
    return "";
}

}  // namespace

std::string TargetLookCheck::Problem(const MissionEntry& entry, const Wardrobe& wardrobe,
                                     const std::string& briefing) {
    for (const CharacterEntry& target : entry.characters) {
        if (target.role != MissionRole::Target) {
            continue;
        }
        // This has to come first, since both helpers below work from the coat's name.
        if (target.look.coat.empty()) {
            return "target " + target.name + " has no look of his own: give him a \"look\" with a coat";
        }
        if (const std::string unnamed = UnnamedPart(target.look, briefing); !unnamed.empty()) {
            return "the briefing does not name " + unnamed + " that target " + target.name + " wears";
        }
        if (const std::string alike = LookAlike(target, entry, wardrobe); !alike.empty()) {
            return alike;
        }
    }
    return "";
}

void TargetLookCheck::Check(const MissionCatalog& catalog, const GameData& data, const Wardrobe& wardrobe,
                            const std::string& source) {
    for (size_t i = 0; i < catalog.missions.size(); ++i) {
        const MissionEntry& entry = catalog.missions[i];
        std::string briefing;
        if (i < data.levelObjectives.size()) {
            briefing += data.levelObjectives[i];
        }
        // The line break keeps the objective's last word from running into the hint's first, which
        // would hide both from the whole-word search. Either list may be shorter than the
        // catalogue; the missing part is then left out.
        if (i < data.levelHints.size()) {
            briefing += "\n" + data.levelHints[i];
        }
        if (const std::string problem = Problem(entry, wardrobe, briefing); !problem.empty()) {
            throw MissionCatalogError(source + ": mission " + std::to_string(entry.number) + ": " + problem);
        }
    }
}
