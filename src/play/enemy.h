#pragma once

#include "board/controller.h"

namespace orb {

// Enemy lookup: the row and column of the piece object named in `selected2`
// into `tryPositionX` and `tryPositionY`. False (and nothing changed) when
// the name finds no piece.
bool setEnemy(Controller& c);

}  // namespace orb
