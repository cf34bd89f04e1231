#pragma once

#include <span>

#include "computer/computer.h"

namespace orb {

// The exposure lock of a black piece (reactionPawn, reactionRook, ... of the
// controller's rule set, with the arguments z, X, Y as `piece` and `to`).
// The piece is written onto the cell in the registry (the census stays, and
// `movingX`/`movingY` name the cell it leaves, so the validation leaves out
// its old slot, and with it every piece on that row and in that column; a
// white piece on the cell stays on the board), its kind's
// safety chain runs (the exposure tests of the more valuable kinds, the
// king's first, each while no danger is found), and everything is put back.
// A chain that finds danger sets the piece's lock mark, which stays until the
// next computer turn; `isDanger` is whether this call found danger. Then a
// fresh trial move of the piece onto the cell as black with the own-piece
// test leaves its legality in `isValid`. On return `movingX`/`movingY` are 0,
// `attackerX`/`attackerY` as they were and `turncolor` "black".
//
// Callers try the move and put the cell to the attacked-cell test first;
// after the lock they refuse the cell while the piece is locked and take it
// while `isValid` holds. The result is that: no lock mark and the move legal.
// A piece not on the board, a king, or a cell off the board: refused with
// `isValid` 0 and nothing else changed.
bool reaction(TrialMoves& k, const PieceId& piece, ball::Cell to);

// The black piece's lock mark (its kind's lock flags at its number): moving
// it was found this turn to expose a more valuable piece. Kings have none.
bool lockMarked(const ComputerState& s, const PieceId& piece);
void setLockMark(ComputerState& s, const PieceId& piece);

// The kinds that have an exposure lock in the rule set, in value order.
std::span<const Kind> lockKinds(const Profile& p);

}  // namespace orb
