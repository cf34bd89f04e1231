/*
 * Holds the constant settings of the six game modes and finds one by its controller name. Callers
 * get pointers to these shared objects, so profiles can be compared by address.
 */
#include "board/profile.h"

namespace orb {

namespace profiles {
// Values go by position, in the order of Profile's fields. The two flags are ownNumbering, then
// numberedSingles; swapped, they would still compile.
const Profile singleInfinity{"singleInfinity", "Single Player Infinity Mode", RuleSet::Infinity, Opponent::Computer,
                             false, true, 1200.0f, 120};
const Profile aloneInfinity{"aloneInfinity", "Alone Infinity", RuleSet::Infinity, Opponent::PassAndPlay,
                            false, true, 1200.0f, 120};
const Profile singlePlayer{"singlePlayer", "Single Player Mode", RuleSet::Classic, Opponent::Computer,
                           false, false, 1200.0f, 120};
const Profile aloneClassic{"aloneClassic", "Alone Classic", RuleSet::Classic, Opponent::PassAndPlay,
                           false, false, 1200.0f, 120};
const Profile infinityOnline{"infinityOnline", "Online Infinity", RuleSet::Infinity, Opponent::Online,
                             false, false, 1200.0f, 120};
// Alone in setting ownNumbering, and in its smaller park position and list length.
const Profile gamestart{"gamestart", "Online Classic", RuleSet::Classic, Opponent::Online,
                        true, false, 1000.0f, 100};
}  // namespace profiles

const Profile* const* allProfiles() {
    static const Profile* const list[kProfileCount] = {&profiles::singleInfinity, &profiles::aloneInfinity,
                                                       &profiles::singlePlayer,   &profiles::aloneClassic,
                                                       &profiles::infinityOnline, &profiles::gamestart};
    return list;
}

const Profile* findProfile(std::string_view name) {
    // Matches the whole name, case included; scene names aren't searched, and an unknown name
    // gives null.
    for (int i = 0; i < kProfileCount; ++i)
        if (allProfiles()[i]->name == name) return allProfiles()[i];
    return nullptr;
}

}  // namespace orb
