#pragma once

#include <string_view>

namespace orb {

enum class RuleSet { Classic, Infinity };
enum class Opponent { Computer, PassAndPlay, Online };

// What distinguishes the six mode controllers. Every difference between them
// is a field here; the game code branches on these fields, never on a name.
struct Profile {
    std::string_view name;       // the controller's name: "singleInfinity", ...
    std::string_view sceneName;  // the game scene that holds it
    RuleSet rules;
    Opponent opponent;
    // The online Classic controller numbers its pieces in its own way, names
    // its starting queen without a number and keeps one field per piece.
    bool ownNumbering;
    // Single Infinity pieces (ghost, ninja, jester, matador) are looked up as
    // "whiteghost1" (true) or "whiteghost" (false).
    bool numberedSingles;
    float parkPosition;     // world coordinate of every axis of the park position
    int rangedMovesLength;  // the list of cells lit by straight highlighting

    bool infinity() const { return rules == RuleSet::Infinity; }
    bool classic() const { return rules == RuleSet::Classic; }
    bool online() const { return opponent == Opponent::Online; }
    bool offline() const { return opponent != Opponent::Online; }
    bool againstComputer() const { return opponent == Opponent::Computer; }
    bool passAndPlay() const { return opponent == Opponent::PassAndPlay; }
};

namespace profiles {
extern const Profile singleInfinity;
extern const Profile aloneInfinity;
extern const Profile singlePlayer;
extern const Profile aloneClassic;
extern const Profile infinityOnline;
extern const Profile gamestart;
}  // namespace profiles

inline constexpr int kProfileCount = 6;
const Profile* const* allProfiles();  // the six, in the order above
const Profile* findProfile(std::string_view name);

}  // namespace orb
