#pragma once

#include <optional>
#include <string>

#include "board/controller.h"
#include "board/setup.h"

namespace orb {

// The move-check entries: the one road by which a click or a computer trial
// move asks whether the piece named in `selected` may go to a cell. The
// verdict is left in `isValid`, which none of them clears on entry; each
// returns the piece it checked, none when the name finds no piece.

// Splits the cell name in `selected2` into `spot`, `spays`, `spot2`, `spot3`.
// When `spot2` holds no column 1 to 24 (a value set from outside) `spot3`
// becomes 0, a check of the parsed cell is invalid, and the reason is returned.
// sortBoneMove also writes its line online.
std::optional<std::string> parseCellName(MoveUnderTest& m);
std::optional<std::string> sortBoneMove(Controller& c);
// Range validation, then the own-piece test, onto the cell parsed by sortBoneMove.
std::optional<PieceId> examineMove(Controller& c);
// The same with the lookup of `selected` already made (the cell click has
// judged the piece before).
std::optional<PieceId> examineMove(Controller& c, const Lookup& selected);
// The same onto the target already in `tryPositionX`/`tryPositionY` (enemy click).
std::optional<PieceId> examineMoveB(Controller& c);
// The check without the own-piece test (examineMoveC) is the computer's
// typed moveAllowed, with `ownPieceTest` false.

// Loads the piece named in `selected` into the move under test: lookup, then
// `aliveState` and the current cell. None (and nothing loaded) when the name
// finds no piece.
std::optional<PieceId> loadSelected(Controller& c);
std::optional<PieceId> loadSelected(Controller& c, const Lookup& selected);

}  // namespace orb
