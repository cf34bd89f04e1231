/*
 * Gathers everything a move will do from a board it only reads, so that the move can be applied
 * afterwards as one change.
 */
#include "play/position.h"

#include "play/capture.h"
#include "play/promotion.h"

namespace orb {

Move moveOf(const Position& c, const PieceId& piece, ball::Cell to, Source source, int killed) {
    Move m;
    m.piece = piece;
    m.to = to;
    if (const Entry* e = c.registry().at(piece)) m.from = {e->row(), e->col()};
    if (ball::onBoard(to)) m.angles = c.rowcol()[static_cast<size_t>(to.row)][static_cast<size_t>(to.col)];
    m.captured = takenBy(c, piece, to, captureRule(c.profile, source));
    // Needs the captures just found, since a taken pawn does not promote.
    m.promoted = promotionsOf(c, piece, to, m.captured);
    m.killed = m.captured.empty() ? killed : 1;
    return m;
}

}  // namespace orb
