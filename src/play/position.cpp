#include "play/position.h"

#include "board/setup.h"
#include "play/capture.h"
#include "play/promotion.h"

namespace orb {

Move moveOf(const Position& c, const PieceId& piece, ball::Cell to, Source source, int killed) {
    Move m;
    m.piece = piece;
    m.to = to;
    if (const Entry* e = c.registry.at(piece)) m.from = {e->row(), e->col()};
    if (ball::onBoard(to)) m.angles = c.rowcol[static_cast<size_t>(to.row)][static_cast<size_t>(to.col)];
    m.captured = takenBy(c, piece, to, captureRule(c.profile, source));
    m.promoted = promotionsOf(c, piece, to, m.captured);
    m.killed = m.captured.empty() ? killed : 1;
    return m;
}

void nextTurn(Position& c) {
    if (isSideCode(c.thisturn)) c.thisturn = 3 - c.thisturn;
}

Outcome changePosition(Position& c, const Move& m, bool switchesTurn) {
    Outcome o{m};
    // The pieces taken first: a received move takes whatever stands there,
    // the mover too, were it there.
    for (const PieceId& id : m.captured) {
        take(c.registry, id);
        if (id.kind == Kind::King) o.kingTaken[id.side == Side::White ? 0 : 1] = true;
    }
    place(c.registry, m.piece, m.to);
    for (const PieceId& from : m.promoted) {
        Entry& left = *c.registry.at(from);
        *c.registry.at(promotedTo(from)) = left;
        left = promotedAway(c.profile, from);
    }
    if (switchesTurn) nextTurn(c);
    if (o.kingTaken[0]) c.whitealive = false;
    if (o.kingTaken[1]) c.blackalive = false;
    rebuildCensus(c);
    return o;
}

}  // namespace orb
