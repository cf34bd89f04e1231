#pragma once

#include "board/controller.h"

namespace orb {

// The move-check entries: the one road by which a click or a computer trial
// move asks whether the piece named in `selected` may go to a cell. The
// verdict is left in `isValid`, which none of them clears on entry.

// Splits the cell name in `selected2` into `spot`, `spays`, `spot2`, `spot3`.
void sortBoneMove(Controller& c);
// Range validation, then the own-piece test, onto the cell parsed by sortBoneMove.
void examineMove(Controller& c);
// The same onto the target already in `tryPositionX`/`tryPositionY` (enemy click).
void examineMoveB(Controller& c);
// examineMove without the own-piece test (offline controllers).
void examineMoveC(Controller& c);

// Loads the piece named in `selected` into the move under test: lookup, then
// `aliveState` and the current cell. False (and nothing loaded) when the name
// finds no piece.
bool loadSelected(Controller& c);

}  // namespace orb
