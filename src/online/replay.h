#pragma once

#include "board/controller.h"
#include "play/move.h"

namespace orb::online {

// The move of `piece` that the other device made, from the move broadcast:
// from the cell its entry holds to (`allPosX`, `allPosY`), its model turned
// by the angles that came with it (`MoveX`). In the online Classic
// controller the lookup of the broadcast's piece logs its line here.
Move receivedMove(const Controller& c, const PieceId& piece);

// The replay of the move in the move broadcast (`selectedX`, `MoveX`,
// `allPosX`, `allPosY`), its piece looked up by name: the model turns onto
// the target, the origin and target are marked, whatever stands on the
// target is taken, the move is recorded, its sound plays, pawns and
// delegates promote, and `MoonTurn` counts it. A name that finds no piece is
// logged and nothing is applied. Nothing checks the move first: the game
// replays a received move through replayReceivedMove (online/link.h), which
// refuses what must not be applied and applies the rest as this does.
void otherMoves(Controller& c);

}  // namespace orb::online
