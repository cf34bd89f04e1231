#pragma once

#include <optional>

#include "board/cell_bits.h"
#include "board/pieces.h"

namespace orb {

// The person's last move against the computer (offline): the piece that
// moved and the cell it left. Written once per move, by the move
// application; the computer's promotion blocks answer it and read it only.
struct PersonsMove {
    std::optional<PieceId> previousPiece;
    ball::Cell formerSpot;
};

}  // namespace orb
