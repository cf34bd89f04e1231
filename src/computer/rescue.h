#pragma once

#include <span>
#include <string_view>

#include "computer/computer.h"

namespace orb {

// The rescue handlers of the threatened black pieces (RookDanger(which,
// side), QueenDanger, ..., KnightDanger, goKing()): one frame, run by a
// definition per kind and rule set.
//
// The hand-off, as a rescue pass leaves it: the white attacker in
// `selected3` (the trial moves' typed copy), its cell in `attackerX` and
// `attackerY`, for the king's handler its number in `selected4`; `isDanger`
// 1, `turncolor` "black". The handler keeps the attacker and its cell from
// its entry: the hit lists and exposure tests it runs overwrite the fields.
//
// The steps, in the order of the kind's definition: the pre-pass (hit lists
// that may take a lesser white piece), the protected test (only for the
// attacker kinds that trigger it: another black piece reaches the threatened
// piece's cell, which then gets its protect mark and no move is made), the
// counter-capture (the piece takes its attacker on an unattacked cell that
// its exposure lock allows), the escape (its own lines from a random start,
// nearest first, onto a legal, unattacked cell the lock allows) and the
// block step (the block searches of its kind). Captures, escapes and
// king steps are judged with the piece standing on the target cell, so that
// it does not hide the line of an attacker behind it. The king's handler
// runs six stages of its own on the same frame: the king takes the
// attacker, the attacker's hit list, the block searches, every hit list, a
// king step, and the capture-at-any-cost mode with the hit lists again.
//
// True exactly when a move was committed (`isValid` and `alreadyMoved` 1).
// A threatened piece not on the board plays nothing.
bool rescueHandler(TrialMoves& k, Kind kind, int which);

// The handler as a stage of a rescue pass: the threatened piece's number
// and the side argument, which no handler reads.
template <Kind K>
bool rescueOf(TrialMoves& k, int which, int /*side*/) {
    return rescueHandler(k, K, which);
}

// The handlers of the controller's rule set by their operation names
// ("RookDanger", "goKing").
struct RescueHandlerName {
    Kind kind;
    std::string_view name;
};
std::span<const RescueHandlerName> rescueHandlerNames(const Profile& p);

}  // namespace orb
