#pragma once

#include <span>
#include <string_view>

#include "computer/computer.h"

namespace orb {

// A rescue handler as a rescue pass calls it: the threatened piece's number
// and the side argument (0). It finds the hand-off in the fields (`isDanger`
// 1, `turncolor` "black", `attackerX`, `attackerY`, for the king's handler
// `selected4`) and the attacker in the trial moves' `selected3`; true exactly
// when it has committed the computer's move.
using RescueHandler = bool (*)(TrialMoves& k, int which, int side);

// The rescue pass of a black kind (safetyListKing, safetyListQueens, ...):
// the exposure walk over the white pieces in the pass's attacker order,
// against the live black pieces of the kind that carry no lock mark; each
// capture found is handed to the kind's rescue handler, until one moves.
// Then the kind's tried flags (and for the knight and jester the leap-try
// flags) are cleared, the move is marked as black's last, the pending
// retries "glitch" and "dontGlitch" are cancelled and `alreadyMoved` set:
// true. False, with no move, when no handler moved (or the kind has no pass
// in the rule set).
bool rescuePass(TrialMoves& k, Kind kind);

// The passes of the controller's rule set by their operation names
// ("safetyListQueens"), in the pass chain's order.
struct RescuePassName {
    Kind kind;
    std::string_view name;
};
std::span<const RescuePassName> rescuePassNames(const Profile& p);

}  // namespace orb
