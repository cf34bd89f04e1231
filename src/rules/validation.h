#pragma once

#include "board/controller.h"

namespace orb {

// The move-range validation: judges the move of the piece `chosenPiece` from
// (`currentPositionX`, `currentPositionY`) to (`tryPositionX`, `tryPositionY`)
// for the side in `turncolor`. Sets `isValid` where the piece's pattern
// applies; never clears it on entry.
void rangeValid(Controller& c);

// The own-piece test: clears `isValid` when a piece of the side named by
// `turncolor` stands on the tried cell.
void checkspot(Controller& c);

}  // namespace orb
