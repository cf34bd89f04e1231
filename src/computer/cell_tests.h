#pragma once

#include <span>

#include "computer/computer.h"
#include "computer/orders.h"

namespace orb {

// The attacked-cell test (checkForDanger): could a white piece move onto the
// cell? Live white pawns (and in Infinity delegates) count by their capture
// step, diagonal (orthogonal), over the column seam and over a pole as the
// move check lets them take; every other kind by a trial move as white
// without the own-piece test. Attacked: `isValid` 0 and `isDanger` 1. Not:
// `isValid` 1, `isDanger` as it was. Returns whether the cell is attacked.
bool attacked(TrialMoves& k, ball::Cell cell);

// The board as it stands once a black piece has moved onto the cell, for as
// long as the guard lives: the piece written there, a white piece on the
// cell taken off, the census rebuilt and no cell passed over, so that the
// cell the piece leaves no longer hides a line through it. The cell tests
// asked meanwhile judge the move made; everything is put back afterwards.
class MovedThere {
public:
    MovedThere(TrialMoves& k, const PieceId& piece, ball::Cell cell);

private:
    Trial trial_;
};

// Whether white could take the piece once it has moved onto the cell: the
// attacked-cell test under MovedThere, by which every move the computer
// judges for its own piece's safety is judged. The answer is left as
// attacked() leaves it.
bool attackedThere(TrialMoves& k, const PieceId& piece, ball::Cell cell);

// Whether white could take the black king once the black piece has moved
// onto the cell (under MovedThere: every line as the move leaves it, over
// the poles too): the attacked-cell test on the king's cell. It changes no
// flag (`isValid`, `isDanger` as they were); the move under test is left
// loaded with some white piece, so callers load their piece again.
bool kingTakeableThere(TrialMoves& k, const PieceId& piece, ball::Cell cell);

// The covered-cell test (checkForDanger2): could a black pawn, knight,
// bishop, rook, queen or the king other than the piece `selected3` names move
// onto the cell? Pawns by their diagonal capture step (seam and poles as the
// move check has them); a cover found by a trial move also sets `isDanger`. A
// piece counts as named when the object name of the piece in `selected3`
// holds its kind word and number (namedBy: "pawn1" is in "black_pawn12");
// while it names a king, the black king is not tried. Covered: `isValid` 1.
// Returns whether the cell is covered.
bool covered(TrialMoves& k, ball::Cell cell);

// The protected test: can a live black piece of the order (the king without
// an alive test) reach the cell, by a trial move without the own-piece test
// (`movingX`/`movingY` cleared before each) or its one-cell test? The first
// that can ends the test with `isValid` 1; none leaves it 0. The orders are
// those of orders.h.
bool defended(TrialMoves& k, std::span<const Defender> order, ball::Cell cell);

// Whether a piece of the kind on `from` could take on `to` by plain offsets,
// without the column seam or the poles: along one of its capturing atoms
// (the kinds table) within its reach, a rider with no census cell strictly
// between.
bool takesPlainly(const Position& p, Kind kind, ball::Cell from, ball::Cell to);

// The near-king exception of the queen captures: the cell lies within two
// rows and two columns of the white king, by plain integer bounds (no column
// seam, no poles; the king's alive flag is not read).
bool nearWhiteKing(const TrialMoves& k, ball::Cell cell);

}  // namespace orb
