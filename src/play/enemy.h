#pragma once

#include "board/position.h"
#include "play/move_under_test.h"

namespace orb {

// Enemy lookup: the row and column of the enemy piece a click hit (the piece
// its name resolved to) into `tryPosition`.
void setEnemy(const Position& p, MoveUnderTest& m, const PieceId& enemy);

}  // namespace orb
