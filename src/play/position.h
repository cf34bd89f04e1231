#pragma once

#include "board/position.h"
#include "play/move.h"

namespace orb {

// The move of `piece` from the cell its entry holds to `to`, as `source`
// takes it on this board now: the model's angles from the cell-angle grid,
// the pieces it takes, those its end promotes and its capture flag (1 when
// it takes a piece, else `killed`, the flag as it stands). The position's
// change (Position::change) makes it on the board.
Move moveOf(const Position& p, const PieceId& piece, ball::Cell to, Source source, int killed);

}  // namespace orb
