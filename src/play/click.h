#pragma once

#include <optional>
#include <string>

#include "board/position.h"
#include "play/controller.h"

namespace orb {

// One click: casts the ray through the pointer and sorts the hit into an
// enemy click, a piece selection or a cell click. A hit on the cell of one
// of the mover's own pieces is a click on that piece. A hit that is neither
// a cell nor a piece does nothing.
void phoneClick(Controller& c);
// Makes the piece that was hit the selection and lights its destinations.
void SelectPiece(Controller& c, const PieceId& piece);

// Against the computer, the person may select a white piece while the
// computer thinks, and the computer's trial moves write the same fields (a
// move it plays also clears the lit cells). After its turn the person's
// selection, `before`, stands again: the piece selected and lit with its
// destinations as the board now is (the computer's bookkeeping left alone),
// or, when the computer took it, visibly dropped. With no white piece
// selected before, `selected` takes back what it held.
void restoreSelection(Controller& c, const std::optional<PieceId>& before);

}  // namespace orb
