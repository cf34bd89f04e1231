#pragma once

#include <optional>
#include <string_view>

#include "board/position.h"
#include "rules/ball.h"
#include "rules/move_under_test.h"

namespace orb {

// The move-range validation: judges the move of `piece` (the piece the name
// in `selected` resolved to, `chosenPiece`) from (`currentPositionX`,
// `currentPositionY`) to (`tryPositionX`, `tryPositionY`) for the side in
// `turncolor`, by its kind's pattern, reach, column wrap, pole crossings and
// the pieces in its way. Sets `isValid` where the piece's pattern names the
// move and leaves it alone otherwise; it never clears it on entry, so every
// caller sets it false first. A piece not of the side named is not judged.
// True when the kind's block ends the validation (the online Classic
// controller writes "end range valid" when it does not).
bool rangeValid(const Position& p, MoveUnderTest& m, const PieceId& piece);

// The typed move check, for callers that judge many moves (the computer's
// trial moves): the verdict that clearing `isValid`, then rangeValid and, with
// `ownPieceTest`, checkspot leave for a piece of `kind` of `side`, the side
// to move, going from `from` to `to`, in the position's registry, census
// and trial exclusion (`movingX`, `movingY`). Writes no field and no log.
bool moveAllowed(const Position& p, Kind kind, Side side, ball::Cell from, ball::Cell to, bool ownPieceTest);

// The own-piece test: clears `isValid` when a piece of the side in
// `turncolor` stands on the tried cell; never sets it.
void checkspot(const Position& p, MoveUnderTest& m);

// Whether any slot of the side's slot list (the pieces the own-piece test
// and the probes compare) names the cell.
bool sideHolds(const Position& p, Side s, ball::Cell cell);
// The cells of which sideHolds is true, all at once.
CellBits sideCells(const Position& p, Side s);

}  // namespace orb
