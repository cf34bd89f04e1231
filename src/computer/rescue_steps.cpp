/*
 * Judges and plays single moves that rescue a threatened black piece. rescueMoveAcceptable only
 * tries a cell; playMove then loads the piece and checks the move again before committing, so it
 * relies on no earlier trial. playMove leaves `alreadyMoved` to its caller, while playRescueMove
 * sets it.
 */
#include "computer/rescue_steps.h"

#include <algorithm>

#include "computer/cell_tests.h"
#include "computer/locks.h"
#include "play/bookkeeping.h"

namespace orb {

bool attackerOfKinds(const std::optional<PieceId>& attacker, std::span<const Kind> kinds) {
    return attacker && std::ranges::find(kinds, attacker->kind) != kinds.end();
}

bool protectedStep(TrialMoves& k, const PieceId& piece, std::span<const Defender> order) {
    if (!defended(k, order, k.cellOf(piece))) return false;
    mark(k.state.marks.protect[piece.kind], piece.n);
    k.move.isValid = false;
    k.state.isDanger = false;
    return true;
}

bool rescueMoveAcceptable(TrialMoves& k, const PieceId& piece, ball::Cell to, OwnPiece own) {
    k.load(piece);
    // The order counts: a missing piece is never tried, and the attack test runs only for a cell
    // the move check accepted.
    bool ok = k.present(piece) && k.checkMove(to, own) && !attackedThere(k, piece, to);
    if (ok && piece.kind != Kind::King) ok = reaction(k, piece, to);
    return ok && !lockMarked(k.state, piece);
}

bool playMove(TrialMoves& k, const PieceId& piece, ball::Cell to) {
    k.position.clearPassOver();
    k.setTurn(Side::Black);
    k.load(piece);
    if (k.checkMove(to) && k.commit()) return true;
    k.move.isValid = false;
    return false;
}

bool playRescueMove(TrialMoves& k, const PieceId& piece, ball::Cell to) {
    if (!playMove(k, piece, to)) return false;
    k.state.alreadyMoved = true;
    return true;
}

}  // namespace orb
