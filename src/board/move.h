#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "board/cell_bits.h"
#include "board/pieces.h"

namespace orb {

// One move as the board takes it, made once where the move comes in (the
// person's click, the computer's commit, the move received from the other
// device) and applied by applyMove, which reads nothing else about it.
//
// In a game a move takes at most one piece and promotes at most the mover;
// on a board set up by hand more pieces may stand on the target, or other
// pawns and delegates on their promotion columns, and the move takes and
// promotes them all, in the order listed.
struct Move {
    PieceId piece;
    ball::Cell from, to;
    glm::vec3 angles{0.0f};          // the model pivot's Euler angles on `to`
    std::vector<PieceId> captured;   // the pieces the move takes on `to`
    std::vector<PieceId> promoted;   // the pawns and delegates its end promotes (promotedTo)
    // The capture flag (`killed`) the move is applied with: 1 when it takes a
    // piece, else the flag as it came (a received move's, from the other device).
    int killed = 0;
};

}  // namespace orb
