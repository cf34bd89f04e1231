#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/setup.h"
#include "play/controller.h"

namespace orb {

// The move-check entries: the one road by which a click or a computer trial
// move asks whether the piece named in `selected` may go to a cell. The
// verdict is left in `isValid`, which none of them clears on entry; each
// returns the piece it checked, none when the name finds no piece.

// No piece selected and no cell named: the sentinel "dang" in `selected`,
// `selected2`, `spot` and `spays`, as the start leaves them.
void noSelection(MoveUnderTest& m);

// The lookup loaded into the move under test: sets `chosenPiece` to the name
// without underscores and, when a piece matches, points `relayChosenPiece`
// at its entry and returns the piece. Nothing found: nothing returned and
// `relayChosenPiece` left as it was; callers then do nothing. (The online
// Classic controller's line for a lookup that ran to its end is written by
// the move check, loadSelected.)
std::optional<PieceId> relayArray(Position& p, MoveUnderTest& m, std::string_view name);
// The same with the lookup of `name` already made.
std::optional<PieceId> relayArray(Position& p, MoveUnderTest& m, std::string_view name, const Lookup& found);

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
