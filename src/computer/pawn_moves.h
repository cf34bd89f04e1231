#pragma once

#include "computer/computer.h"

namespace orb {

// The computer's pawn and delegate moves. Every step of a black pawn or
// delegate here is a plain row and column offset (no column seam, no poles,
// except where a table names a pole crossing) and is played only after a
// trial move, the attacked-cell test where the step asks for it (with the
// piece standing on the cell), and the pawn exposure check.

// The pawn exposure check (dontcauseDanger, dontcauseDangerDel for a
// delegate): with the piece written onto the cell and the census rebuilt,
// can a white piece take a black knight, bishop, rook, queen or the king?
// The answer is `isValid` (1: nothing exposed) and `isDanger`; the registry
// and the census are put back. True when nothing is exposed.
bool dontcauseDanger(TrialMoves& k, const PieceId& piece, ball::Cell cell);

// goPawn and goDelegate. With `isDanger` 0, the quiet mover: from a random
// start, the first live, unlocked pawn (delegate) in cyclic order whose step
// from its group's table passes is played. With `isDanger` 1, the rescue of
// black pawn (delegate) `thing1`: protected when another black piece covers
// its cell (marked, no move), else the capture of the attacker (`attackerX`,
// `attackerY`), else a step to a neighbour cell, the side toward the white
// king's column first; a cell is judged with the piece standing on it, and
// the exposure lock refuses a step that exposes more.
// `thing2` is not read.
bool goPawn(TrialMoves& k, int thing1, int thing2);
bool goDelegate(TrialMoves& k, int thing1, int thing2);
inline bool goPawn(TrialMoves& k) { return goPawn(k, 0, 0); }
inline bool goDelegate(TrialMoves& k) { return goDelegate(k, 0, 0); }

// The quiet step of black pawn (delegate) `n` standing on the cell, with the
// delegate's choice 1 or 2; none for a cell in neither band (columns 6, 20).
std::optional<ball::Cell> quietStep(Kind kind, int n, ball::Cell at, int choice);

// The diagonal capture search (pawnKillDiagnol): the first black pawn, in
// number order, with a piece in a census slot diagonally next to it by plain
// offsets, takes it when the move check and the exposure check pass. The
// delegate form (delegateKillDiagnol) takes an orthogonal neighbour.
bool pawnKillDiagnol(TrialMoves& k);
bool delegateKillDiagnol(TrialMoves& k);

// Promotion blocking (stopPawnPromote, stopDelegatePromote): the person's
// last step of a white pawn or delegate of a blocking pair, still on the
// board, is answered by a step of the pair's black piece into its way.
bool stopPawnPromote(TrialMoves& k);
bool stopDelegatePromote(TrialMoves& k);

}  // namespace orb
