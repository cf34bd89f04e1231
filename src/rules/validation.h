#pragma once

#include <optional>
#include <string_view>

#include "board/position.h"
#include "rules/ball.h"

namespace orb {

// A kind's answer for one move: no verdict when none of its atoms names the
// move (it is no move of the piece's), and whether the validator stops after
// the kind's block (the online Classic controller writes "end range valid"
// when it does not).
struct Ruling {
    std::optional<bool> verdict;
    bool ends = false;
};

// The move-range validation: judges the move of `piece` (the piece
// selected, `chosenPiece`) from `from` (`currentPosition`) to `to`
// (`tryPosition`) for the side `turncolor`, by its kind's pattern, reach,
// column wrap, pole crossings and the pieces in its way. A piece not of the
// side to move is not judged: no verdict, and the validation does not end.
// `turncolor` is taken by reference: a caller that has just set the move
// under test stored its side and its flag a byte each, and the check reads
// them a byte each; a copy would load the two bytes at once, which the
// processor cannot serve from the two pending stores, and would wait for
// them (about a tenth of a check).
Ruling rangeValid(const Position& p, const std::optional<Side>& turncolor, const PieceId& piece, ball::Cell from,
                  ball::Cell to);

// The typed move check, for callers that judge many moves (the computer's
// trial moves): the verdict of rangeValid (none counting as refused) and,
// with `ownPieceTest`, checkspot for a piece of `kind` of `side`, the side
// to move, going from `from` to `to`, in the position's registry, census
// and trial exclusion (`movingX`, `movingY`). Writes no field and no log.
bool moveAllowed(const Position& p, Kind kind, Side side, ball::Cell from, ball::Cell to, bool ownPieceTest);

// The own-piece test: whether a piece of the side `turncolor` stands on
// the tried cell (`tryPosition`), which refuses the move.
bool checkspot(const Position& p, std::optional<Side> turncolor, ball::Cell tried);

// Whether any slot of the side's slot list (the pieces the own-piece test
// and the probes compare) names the cell.
bool sideHolds(const Position& p, Side s, ball::Cell cell);
// The cells of which sideHolds is true, all at once.
CellBits sideCells(const Position& p, Side s);

}  // namespace orb
