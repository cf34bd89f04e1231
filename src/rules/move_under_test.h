#pragma once

#include <optional>
#include <string>

#include "board/pieces.h"

namespace orb {

// The move under test: the piece, the side judged, the cells, the verdict,
// and the parse of a cell name into them.
struct MoveUnderTest {
    std::optional<Side> turncolor;  // the side whose pieces the checks judge; none before the start
    std::optional<PieceId> selected;  // the piece selected; none ("dang" in the driver's fields)
    std::string selected2, spot, spot2, spays;
    std::optional<PieceId> chosenPiece;  // the piece loaded for the check; none before the first load
    int spot3 = 0;
    Entry* relayChosenPiece = nullptr;
    int aliveState = 0;
    int currentPositionX = 0, currentPositionY = 0, tryPositionX = 0, tryPositionY = 0;
    bool isValid = false;
};

}  // namespace orb
