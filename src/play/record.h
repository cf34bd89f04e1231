#pragma once

#include "board/controller.h"
#include "rules/ball.h"

namespace orb {

// The move record: the piece's entry takes the target cell; its alive flag
// is left as it is. Online the record logs its line, unless the piece's name
// is one its lookup settles in a group.
void recordMove(Controller& c, const PieceId& piece, ball::Cell to);

// Enemy lookup: the row and column of the piece object named in `selected2`
// into `tryPositionX` and `tryPositionY`. False (and nothing changed) when
// the name finds no piece.
bool setEnemy(Controller& c);

}  // namespace orb
