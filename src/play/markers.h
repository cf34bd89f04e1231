#pragma once

#include "board/controller.h"

namespace orb {

// After a move applied offline: repaints the board and stores the move's
// cells in the markers of the side that moved.
void showLastMove(Controller& c);
// Paints the four markers: white's pair grey, then black's pair yellow.
void paintMarkers(Controller& c);

}  // namespace orb
