#pragma once

#include <string>

#include "board/controller.h"

namespace orb::online {

// The replay of a move made on the other device, from the move broadcast
// (`selectedX`, `MoveX`, `allPosX`, `allPosY`): the model turns onto the
// target, the origin and target are marked, whatever stands on the target is
// taken, the move is recorded, its sound plays, pawns and delegates promote,
// and `MoonTurn` counts it. Every controller has it; only the online ones
// call it. Online, the markers are painted by this device's side (white's
// moves grey, black's yellow) and this device's own last move again;
// offline, the replayed move is marked yellow.
void otherMoves(Controller& c);

// The origin cell of the piece object `lick` into `lastX`, `lastY` (before
// the move is recorded); `chosenPiece` becomes its key. A name that finds no
// piece leaves the origin as it was.
void lightlast(Controller& c, const std::string& lick);

// The capture on a received move: every piece of either side whose entry
// stands on (`tryPositionX`, `tryPositionY`) is taken, its model parked,
// `killed` raised; a taken king loses its side and ends the game two (white)
// or three (black) seconds later.
void killenemy2(Controller& c);

}  // namespace orb::online
