#pragma once

#include "computer/computer.h"

namespace orb {

// The attacked-cell test (checkForDanger): could a white piece move onto the
// cell? Live white pawns (and in Infinity delegates) count by their plain
// diagonal (orthogonal) neighbours, without the column seam or the poles;
// every other kind by a trial move as white without the own-piece test.
// Attacked: `isValid` 0 and `isDanger` 1. Not: `isValid` 1, `isDanger` as it
// was. Returns whether the cell is attacked.
bool attacked(Computer& k, ball::Cell cell);

// The covered-cell test (checkForDanger2): could a black pawn, knight,
// bishop, rook, queen or the king other than the piece `selected3` names move
// onto the cell? Pawns by their plain diagonal neighbours; a cover found by a
// trial move also sets `isDanger`. A piece counts as named when `selected3`
// holds its kind word and number ("pawn1" is in "black_pawn12"); while it
// names a king, the black king is not tried. Covered: `isValid` 1. Returns
// whether the cell is covered.
bool covered(Computer& k, ball::Cell cell);

}  // namespace orb
