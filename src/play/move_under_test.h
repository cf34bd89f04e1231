#pragma once

#include <optional>
#include <string>
#include <variant>

#include "board/cell_bits.h"
#include "board/pieces.h"

namespace orb {

// What the second click aims at: the cell clicked, or the enemy piece whose
// capture it asks for; nothing as the start leaves it.
using Aim = std::variant<std::monostate, ball::Cell, PieceId>;

// The cell name a check onto a parsed cell read last: the cell it named (0
// for no row, no column). The driver shows it as the pieces the name was cut
// into: `spot`, its last two letters ("l3", "12"); `spays`, the name up to
// its column ("row5col"); `spot2`, the column's digits; "dang", "dang" and ""
// before any. A piece of another text (the driver's `set`; a name of no cell
// of the board: the driver's check of another object, a trial cell off the
// board) is kept as that text until a cell of the board is read.
struct ParsedCell {
    ball::Cell cell{};
    std::optional<std::string> spot, spays, spot2;
};

// The move under test: the side judged, the piece, the cells, the verdict.
// Inside the game they are typed; the driver's field table (play/fields.cpp)
// writes and reads their words and names.
struct MoveUnderTest {
    std::optional<Side> turncolor;     // the side whose pieces the checks judge; none before the start
    std::optional<PieceId> selected;   // the piece selected; none ("dang" in the driver's fields)
    Aim selected2;                     // the second click's cell or enemy piece
    ParsedCell parsed;                 // the cell a check onto a parsed cell aims at
    int spot3 = 0;                     // the column that check takes; 0 when the name gave none
    std::optional<PieceId> chosenPiece;  // the piece loaded for the check; none before the first load
    const Entry* relayChosenPiece = nullptr;  // the loaded piece's entry; none before the first load
    int aliveState = 0;
    ball::Cell currentPosition;  // the loaded piece's cell (`currentPositionX`, `currentPositionY`)
    ball::Cell tryPosition;      // the cell its move is checked onto (`tryPositionX`, `tryPositionY`)
    bool isValid = false;
};

}  // namespace orb
