#pragma once

#include <span>

#include "computer/computer.h"

namespace orb {

// The block searches (lastresortPawn, lastresortDelegate, ...): one search
// per member, each a kind of black piece with its candidate moves.
enum class Lastresort : uint8_t {
    Pawn,      // pawns 1-14: one step along the row, then along the column
    Delegate,  // delegates 1-9: one diagonal step
    Knight,    // knights 1-3: the eight leaps
    Jester,    // the jester: the eight (1,3) leaps
    Bishop,    // bishops 1-3: the diagonals, distances 1-7
    Rook,      // rooks 1-4: the straight lines, 1-7
    Matador,   // the matador: the straight lines, 1-2
    Ninja,     // the ninja: the diagonals, 1-4
    Ghost,     // the ghost: the straight lines, 1-4
    Queen1,    // queens 0-14: the straight lines, 1-7
    Queen2,    // queens 0-14: the diagonals, 1-7
    Genie1,    // genies 0-9: the straight lines, 1-4
    Genie2,    // genies 0-9: the diagonals, 1-4
};

// One block search, for the threatened kind `guessWhom` holds.
// Each live, unlocked piece of the member in number order tries its
// candidates in order, by plain offsets (a candidate off the board is passed
// over); a legal one is written into the registry with the census rebuilt,
// and the safety chain of the kind runs: the exposure tests of the kind and
// of every more valuable kind up to the king, each while no danger is
// found. After the registry and census are put back, the first candidate
// without danger is played (`alreadyMoved` set) and true returned. A kind
// that is not one of the member's (the kinds more valuable than its own),
// or none, plays nothing and changes nothing. A member of a kind the rule
// set lacks plays nothing.
bool lastresort(TrialMoves& k, Lastresort member);

// The block step of a rescue: `guessWhom` becomes the threatened kind, then
// the members run in order until one moves.
bool blockStep(TrialMoves& k, Kind threatened, std::span<const Lastresort> members);

// The members of the controller's rule set with their operation names
// ("lastresortPawn"), in the order above.
struct LastresortName {
    Lastresort member;
    std::string_view name;
};
std::span<const LastresortName> lastresortNames(const Profile& p);

}  // namespace orb
