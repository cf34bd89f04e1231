#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/setup.h"
#include "play/controller.h"

namespace orb {

// The move-check entries: the one road by which a click or a computer trial
// move asks whether the piece in `selected` may go to a cell. The
// verdict is left in `isValid`, which none of them clears on entry; each
// returns the piece it checked, none when the name finds no piece.

// No piece selected and no cell named, as the start leaves them: no
// `selected`, the sentinel "dang" in `selected2`, `spot` and `spays`.
void noSelection(MoveUnderTest& m);

// The piece a lookup found loaded into the move under test: `chosenPiece`,
// and `relayChosenPiece` pointing at its entry; the piece is returned.
// Nothing found: no `chosenPiece`, nothing returned and `relayChosenPiece`
// left as it was; callers then do nothing. (The online Classic controller's
// line for a lookup that ran to its end is written by the move check,
// loadSelected.)
std::optional<PieceId> relayArray(Position& p, MoveUnderTest& m, const Lookup& found);

// Reads the row of the cell under test from `spays` into `tryPositionX`;
// false (and the row unchanged) when no row number occurs in it.
bool setPositionX(MoveUnderTest& m);

// Splits the cell name in `selected2` into `spot`, `spays`, `spot2`, `spot3`.
// When `spot2` holds no column 1 to 24 (a value set from outside) `spot3`
// becomes 0, a check of the parsed cell is invalid, and the reason is returned.
// sortBoneMove also writes its line online.
std::optional<std::string> parseCellName(MoveUnderTest& m);
std::optional<std::string> sortBoneMove(Controller& c);
// Range validation, then the own-piece test, onto the cell parsed by sortBoneMove.
std::optional<PieceId> examineMove(Controller& c);
// The same with the lookup of the selection given (the driver's check of a
// name, the cell click, which has judged the piece before).
std::optional<PieceId> examineMove(Controller& c, const Lookup& selected);
// The same onto the target already in `tryPositionX`/`tryPositionY` (enemy click).
std::optional<PieceId> examineMoveB(Controller& c);
// The check without the own-piece test (examineMoveC) is the computer's
// typed moveAllowed, with `ownPieceTest` false.

// Loads the piece in `selected` into the move under test: the piece, then
// `aliveState` and the current cell. None (and nothing loaded) when nothing
// is selected.
std::optional<PieceId> loadSelected(Controller& c);
std::optional<PieceId> loadSelected(Controller& c, const Lookup& selected);

}  // namespace orb
