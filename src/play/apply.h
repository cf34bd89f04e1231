#pragma once

#include <optional>
#include <string>

#include "board/controller.h"
#include "play/move.h"

namespace orb {

// The application of a legal move, whatever its source: capture, model,
// highlights, markers, record, census, sound, the end-of-move reset,
// promotion and the turn; online the move is sent to the host. What differs
// by source is a row of data, not a branch in the steps. The move's own
// fields (the selection, the person's last move, the received move's piece
// and cells) are written once, at the end.
void applyMove(Controller& c, const Move& m, Source source);

// The move of `piece` from the cell its entry holds to `to`, as `source`
// applies it: the model's angles from the cell-angle grid, the first piece
// the move takes and the piece it becomes.
Move moveOf(const Controller& c, const PieceId& piece, ball::Cell to, Source source);

// The cell click: checks the move of the piece `selected` onto the cell that
// was hit and, when legal, applies it. `hit` is the name of the object the
// click's ray hit, if any.
void SelectSpace(Controller& c, const std::optional<std::string>& hit);
// The enemy click: checks and applies the capture of the piece that was hit;
// an illegal one drops the selection and clears the highlights.
void hitEnemy(Controller& c, const std::optional<std::string>& hit);

// The computer's commit of the move under test as the fields name it
// (`selected` onto the cell named in `selected2`), when `isValid` holds:
// the move is checked again and played only when it is legal now; `isValid`
// stays set as the sign of a committed move. The move played, if any.
std::optional<Move> executeComp(Controller& c);

}  // namespace orb
