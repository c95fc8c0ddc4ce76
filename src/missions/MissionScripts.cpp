/*
 * Maps script names to the code that creates and inspects each rule script. One table, built on
 * first use, holds an entry per script type, and the public functions search it by name, except
 * FailureOf, which starts from a live script and searches by its type. The template helpers at the
 * top generate each entry's functions, so a new script needs only its header and one line in the
 * table.
 */
#include "missions/MissionScripts.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>

#include "missions/LevelEight.h"
#include "missions/LevelEleven.h"
#include "missions/LevelFifteen.h"
#include "missions/LevelFive.h"
#include "missions/LevelFiveA.h"
#include "missions/LevelFour.h"
#include "missions/LevelFourA.h"
#include "missions/LevelFourteen.h"
#include "missions/LevelNine.h"
#include "missions/LevelOne.h"
#include "missions/LevelSeven.h"
#include "missions/LevelSix.h"
#include "missions/LevelSixA.h"
#include "missions/LevelTen.h"
#include "missions/LevelThirteen.h"
#include "missions/LevelThree.h"
#include "missions/LevelTwelve.h"
#include "missions/LevelTwo.h"
#include "missions/LevelTwoA.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace {

using Maker = std::function<MissionScript*(engine::Node&)>;
using FieldLister = std::vector<std::string> (*)();
using FailureFinder = std::function<void()> (*)(MissionScript&);

// What the table keeps per script, with the concrete type hidden behind plain signatures so that
// all the scripts fit in one list.
struct Made {
    Maker make;
    FieldLister fields;
    FailureFinder failure;
    bool canFail = false;
};

// Held by reference: a route event that fires once the script is gone does nothing.
template <class Script>
std::function<void()> Held(Script& script, void (Script::*operation)()) {
    engine::Ref<Script> held(script);
    return [held, operation] {
        if (Script* live = held.get()) {
            (live->*operation)();
        }
    };
}

// The script's public failure operation, whichever of the two names its rules gave it.
template <class Script>
std::function<void()> FailureOf(MissionScript& script) {
    // Requires the exact type, not a base, so just the script's own entry answers and the casts
    // below are valid.
    if (typeid(script) != typeid(Script)) {
        return nullptr;
    }
    // Decided at compile time for each script type. LevelFail is preferred if both names exist,
    // and a script with neither compiles to the empty result.
    if constexpr (requires { &Script::LevelFail; }) {
        return Held(static_cast<Script&>(script), &Script::LevelFail);
    } else if constexpr (requires { &Script::LevelFailed; }) {
        return Held(static_cast<Script&>(script), &Script::LevelFailed);
    } else {
        return nullptr;
    }
}

// The field lister builds a temporary script on no node and asks it for its names, which works
// because fields are exposed during construction. Constructors must therefore not rely on a node.
// canFail tests the same two names as FailureOf above, so the two must change together.
template <class Script>
std::pair<std::string, Made> Entry(std::string name) {
    return {std::move(name),
            Made{[](engine::Node& node) -> MissionScript* { return &node.AddComponent<Script>(); },
                 [] { return Script().ReferenceFields(); }, FailureOf<Script>, requires {&Script::LevelFail;
}
|| requires {
    &Script::LevelFailed;
}
}  // namespace
}
;
}

// The order here is the order Names() returns. Names should be unique, since lookups stop at the
// first match.
const std::vector<std::pair<std::string, Made>>& Registry() {
    static const std::vector<std::pair<std::string, Made>> all = {
        Entry<LevelOne>("LevelOne"),           Entry<LevelTwo>("LevelTwo"),
        Entry<LevelThree>("LevelThree"),       Entry<LevelFour>("LevelFour"),
        Entry<LevelFive>("LevelFive"),         Entry<LevelSix>("LevelSix"),
        Entry<LevelSeven>("LevelSeven"),       Entry<LevelEight>("LevelEight"),
        Entry<LevelNine>("LevelNine"),         Entry<LevelTen>("LevelTen"),
        Entry<LevelEleven>("LevelEleven"),     Entry<LevelTwelve>("LevelTwelve"),
        Entry<LevelThirteen>("LevelThirteen"), Entry<LevelFourteen>("LevelFourteen"),
        Entry<LevelFifteen>("LevelFifteen"),   Entry<LevelTwoA>("LevelTwoA"),
        Entry<LevelFourA>("LevelFourA"),       Entry<LevelFiveA>("LevelFiveA"),
        Entry<LevelSixA>("LevelSixA"),
    };
    return all;
}

}  // namespace

const std::vector<std::string>& MissionScripts::Names() {
    // Copied out of the table once, so callers can keep the returned reference for the life of the
    // program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& [name, make] : Registry()) {
            list.push_back(name);
        }
        return list;
    }();
    return names;
}

bool MissionScripts::Exists(std::string_view name) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The node owns the new component; the caller gets a plain pointer to it. An unknown name leaves
// the node untouched.
MissionScript* MissionScripts::AddTo(engine::Node& node, std::string_view name) {
    for (const auto& [scriptName, made] : Registry()) {
        if (scriptName == name) {
            return made.make(node);
        }
    }
    return nullptr;
}

bool MissionScripts::CanFail(std::string_view name) {
    for (const auto& [scriptName, made] : Registry()) {
        if (scriptName == name) {
            return made.canFail;
        }
    }
    return false;
}

std::function<void()> MissionScripts::FailureOf(MissionScript& script) {
    for (const auto& [name, made] : Registry()) {
        // Entries for other types return an empty function, which tests false, so the search moves
        // on. A script with no failure operation matches nothing and falls through to the empty
        // result.
        if (auto fail = made.failure(script)) {
            return fail;
        }
    }
    return nullptr;
}

std::vector<std::string> MissionScripts::ReferenceFieldsOf(std::string_view name) {
    for (const auto& [scriptName, made] : Registry()) {
        if (scriptName == name) {
            // Constructs a fresh temporary script on each call, so this suits checks at loading
            // better than use in every frame.
            return made.fields();
        }
    }
    return {};
}
