#pragma once

#include "board/controller.h"

namespace orb {

// Writes the target cell (`tryPositionX`, `tryPositionY`) into the entry of
// the piece `chosenPiece`; the alive flag is left as it is.
void recordMove(Controller& c);

// Enemy lookup: the row and column of the piece object named in `selected2`
// into `tryPositionX` and `tryPositionY`. False (and nothing changed) when
// the name finds no piece.
bool setEnemy(Controller& c);

}  // namespace orb
