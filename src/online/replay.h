#pragma once

#include <glm/vec3.hpp>

#include "play/controller.h"
#include "play/move.h"

namespace orb::online {

// The move of `piece` that the other device made: from the cell its entry
// holds to `to`, its model turned by the angles and with the capture flag
// that came with it.
Move receivedMove(const Position& p, const PieceId& piece, ball::Cell to, const glm::vec3& angles, int killed);

// Applies a received move: the model turns onto the target, the origin and
// target are marked, whatever stands on the target is taken, the move is
// recorded, its sound plays, pawns and delegates promote, and `MoonTurn`
// counts it. In the online Classic controller the lookup of the received
// piece logs its line here.
void applyReceivedMove(Controller& c, Move m);

// The offline controllers' replay of the move in the move broadcast
// (`selectedX`, `MoveX`, `allPosX`, `allPosY`), its piece looked up by name,
// applied by applyReceivedMove; a name that finds no piece is logged and
// nothing is applied. Nothing checks the move first, and nothing in play
// calls it: an online game replays a received move through
// replayReceivedMove (online/link.h), which refuses what must not be applied.
void otherMoves(Controller& c);

}  // namespace orb::online
