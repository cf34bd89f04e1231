#pragma once

#include <optional>
#include <string>

#include "play/controller.h"
#include "play/move.h"

namespace orb {

// The application of a legal move (made by moveOf, play/position.h),
// whatever its source: first the change of the position (captures, record,
// promotion, census, the turn), then what it did shown (highlights cleared,
// models, markers, sounds; online the move sent to the host). What differs
// by source is a row of data, not a branch in the steps. The move's own
// fields (the selection, the person's last move, the received move's piece
// and cells) are written once, at the end. The move applied is returned.
Move applyMove(Controller& c, Move m, Source source);

// The cell click: checks the move of the piece `selected` onto the cell that
// was hit and, when legal, applies it.
void SelectSpace(Controller& c, ball::Cell hit);
// The enemy click: checks and applies the capture of the piece that was hit;
// an illegal one drops the selection and clears the highlights.
void hitEnemy(Controller& c, const PieceId& enemy);

// The computer's move, found legal now, played: made on the board as it
// stands and applied as the person's click is. The one step through which
// both of the computer's commits play (TrialMoves::commit in computer/, and
// executeComp); each checks the move first in its own way.
Move playComputerMove(Controller& c, const PieceId& piece, ball::Cell to);

// The computer's commit of the move under test as the fields hold it
// (`selected` onto the cell in `selected2`), when `isValid` holds:
// the move is checked again and played only when it is legal now; `isValid`
// stays set as the sign of a committed move. The move played, if any.
// Its check is not that of TrialMoves::commit, which re-checks the typed
// trial (moveAllowed) whatever `isValid` says: this one runs only when
// `isValid` holds and re-checks through the fields as the person's cell
// click does (the cell read from `selected2`, examineMove, with its online
// log lines and the fields it writes). Both judge the same move alike.
std::optional<Move> executeComp(Controller& c);

}  // namespace orb
