#pragma once

#include <optional>
#include <span>

#include "computer/computer.h"
#include "computer/orders.h"

namespace orb {

// The steps of the rescue of a threatened black piece, written once: the
// rescue handlers (rescue.cpp), the knight and jester movers in danger mode
// (leapers.cpp) and the pawn and delegate rescues (pawn_moves.cpp) are made
// of them.

// Whether the attacker handed over is of one of the kinds that start the
// protected test; no attacker is of none.
bool attackerOfKinds(const std::optional<PieceId>& attacker, std::span<const Kind> kinds);

// The protected test: can another black piece of the order reach the
// piece's cell (defended)? Then the piece gets its protect mark, `isValid`
// and `isDanger` are cleared and no move is to be made: true.
bool protectedStep(TrialMoves& k, const PieceId& piece, std::span<const Defender> order);

// Whether the move of the threatened piece onto the cell would rescue it:
// the piece on the board, its trial move legal (with the own-piece test or
// without), the cell not attacked with the piece standing on it
// (attackedThere), its exposure lock passed (a king has none) and no lock
// mark on it. A piece off the board is refused untried.
bool rescueMoveAcceptable(TrialMoves& k, const PieceId& piece, ball::Cell to, OwnPiece own);

// Plays the move of the black piece: no trial exclusion, black to move, the
// piece loaded, its trial move and the commit. False, with `isValid`
// cleared, when it is not played.
bool playMove(TrialMoves& k, const PieceId& piece, ball::Cell to);

// playMove for a rescue: a move played sets `alreadyMoved`.
bool playRescueMove(TrialMoves& k, const PieceId& piece, ball::Cell to);

}  // namespace orb
