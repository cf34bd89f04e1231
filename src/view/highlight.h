#pragma once

#include "board/controller.h"

namespace orb {

// Empties the list of cells lit by straight highlighting and its count.
void resetRanged(Controller& c);

// Every cell object back to the plain shader; `highLightMarker` ends on the last cell.
void resetSpaceHighlights(Controller& c);

// Lights the cells the piece `chosenPiece` on (`currentPositionX`,
// `currentPositionY`) may move to: the pole-crossing rays first, then the
// destination scans. Lights only; callers clear first.
void lightDestinations(Controller& c);

}  // namespace orb
