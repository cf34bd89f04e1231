#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/piece_lookup.h"
#include "play/controller.h"

namespace orb {

// The move-check entries: the one road by which a click, the computer's
// commit or the driver's check asks whether the piece in `selected` may go
// to a cell. Each returns its verdict: the piece when its move is legal,
// none when it is not or nothing is selected. None writes `isValid`: the
// callers keep it where it is read.

// No piece selected and no cell named, as the start leaves them: no
// `selected`, no `selected2` and no cell parsed ("dang" in the driver's fields).
void noSelection(MoveUnderTest& m);

// The piece a lookup found loaded into the move under test: `chosenPiece`,
// and `relayChosenPiece` pointing at its entry; the piece is returned.
// Nothing found: no `chosenPiece`, nothing returned and `relayChosenPiece`
// left as it was; callers then do nothing. (The online Classic controller's
// line for a lookup that ran to its end is written by the move check,
// loadSelected.)
std::optional<PieceId> relayArray(const Position& p, MoveUnderTest& m, const Lookup& found);

// The cell a check onto a parsed cell aims at, read from the cell (the
// click, the commit, the computer's trial moves) or, at the driver's check,
// from a name: the cell, and `spot3` its column. The name of a cell off the
// board, or of none, is cut into the pieces of a name (ParsedCell) as the
// text it is; when the column's piece then names no column 1 to 24 (a value
// set from outside) `spot3` becomes 0, the check is invalid, and the reason
// is returned. sortBoneMove reads it and writes its line online.
void readCell(MoveUnderTest& m, ball::Cell cell);
std::optional<std::string> readCellName(MoveUnderTest& m, std::string_view name);
void sortBoneMove(Controller& c, ball::Cell cell);
std::optional<std::string> sortBoneMove(Controller& c, std::string_view name);

// The pieces of the name read, as the driver shows them (`spot`, `spays`, `spot2`).
std::string spotText(const ParsedCell& p);
std::string spaysText(const ParsedCell& p);
std::string spot2Text(const ParsedCell& p);

// The row of the parsed cell into `tryPosition`; false (and the row
// unchanged) when none was read, or when a text of another name holds no
// row number.
bool setPositionX(MoveUnderTest& m);

// Range validation, then the own-piece test, onto the cell parsed by sortBoneMove.
std::optional<PieceId> examineMove(Controller& c);
// The same with the lookup of the selection given (the driver's check of a name).
std::optional<PieceId> examineMove(Controller& c, const Lookup& selected);
// The same onto the target already in `tryPosition` (enemy click).
std::optional<PieceId> examineMoveB(Controller& c);
// The check without the own-piece test (examineMoveC) is the computer's
// typed moveAllowed, with `ownPieceTest` false.

// Loads the piece in `selected` into the move under test: the piece, then
// `aliveState` and the current cell. None (and nothing loaded) when nothing
// is selected.
std::optional<PieceId> loadSelected(Controller& c);
std::optional<PieceId> loadSelected(Controller& c, const Lookup& selected);

}  // namespace orb
