#pragma once

#include "board/controller.h"

namespace orb {

// Empties the list of cells lit by straight highlighting and its count.
void resetRanged(Controller& c);

// Every cell object back to the plain shader; `highLightMarker` ends on the last cell.
void resetSpaceHighlights(Controller& c);

// Lights the cells the piece `chosenPiece` on (`currentPositionX`,
// `currentPositionY`) may move to: the pole-crossing rays first, then the
// destination scans. Lights only; callers clear first. A lit cell is one a
// click would accept were the piece's side to move.
void lightDestinations(Controller& c);

// The parts of it, each on its own: the five pole-ray entries in the order
// the selection runs them, and the destination scan.
void highMatador(Controller& c);
void highBishop(Controller& c);
void reverseRook(Controller& c);
void reverseGhost(Controller& c);
void goNinja(Controller& c);
void spaceHighlight(Controller& c);

}  // namespace orb
