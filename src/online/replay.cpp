/*
 * Builds a `Move` from the current position for what the other device played, then puts it through
 * the same applyMove as local moves, under Source::Received.
 */
#include "online/replay.h"

#include <utility>

#include "board/lookup.h"
#include "board/piece_lookup.h"
#include "engine/engine.h"
#include "play/apply.h"
#include "play/position.h"

namespace orb::online {

Move receivedMove(const Position& c, const PieceId& piece, ball::Cell to, const glm::vec3& angles, int killed) {
    Move m = moveOf(c, piece, to, Source::Received, killed);
    // These replace whatever angles moveOf left: the model is turned by `m.angles`, and a received
    // move does not write them back to `MoveX`.
    m.angles = angles;
    return m;
}

void applyReceivedMove(Controller& c, Move m) {
    if (c.profile.ownNumbering && !endsInGroup(Chain::Selection, m.piece)) c.engine.log().info("relay chosen piece");
    applyMove(c, std::move(m), Source::Received);
}

void otherMoves(Controller& c) {
    const std::optional<PieceId> piece = findPiece(c.position, c.exchange.selectedX);
    if (!piece) {
        c.engine.log().warn("no piece \"" + c.exchange.selectedX + "\" to replay; nothing applied");
        return;
    }
    applyReceivedMove(c, receivedMove(c.position, *piece, {c.exchange.allPosX, c.exchange.allPosY}, c.exchange.MoveX,
                                      c.exchange.killed));
}

}  // namespace orb::online
