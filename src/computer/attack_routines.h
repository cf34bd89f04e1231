#pragma once

#include <string_view>

#include "computer/computer.h"

namespace orb {

// Capture sequences that the controllers carry beside the computer's turn,
// which nothing in the game schedules: the driver's `call` runs them.

// The hit lists of the king, queens, rooks, bishops, knights and pawns (with
// 20), until one captures.
bool HitList(TrialMoves& k);
// The attack routines of the Classic kinds in value order, each kind's first
// stage (the white king and the more valuable kinds) before its second (its
// own and the less valuable kinds), until one captures.
bool HitList2(TrialMoves& k);
// One attack routine by name ("attackingBishop1", "attackingQueen2", ...);
// false, doing nothing, for a name that is none.
bool attackingRoutine(TrialMoves& k, std::string_view name);
// A black knight takes the white king by a plain knight jump, or else a
// white queen, rook or bishop; the first match is tried and ends it.
bool knightPriorityKill(TrialMoves& k);

// The names of the attack routines, in the order HitList2 runs them.
std::span<const std::string_view> attackRoutineNames();

}  // namespace orb
