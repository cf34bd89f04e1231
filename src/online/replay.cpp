#include "online/replay.h"

#include "board/lookup.h"
#include "board/setup.h"
#include "engine/engine.h"
#include "play/apply.h"

namespace orb::online {

Move receivedMove(const Controller& c, const PieceId& piece) {
    Move m = moveOf(c, piece, {c.allPosX, c.allPosY}, Source::Received);
    m.angles = c.MoveX;
    if (c.profile.ownNumbering && !endsInGroup(c.profile, Chain::Selection, piece)) c.logInfo("relay chosen piece");
    return m;
}

void otherMoves(Controller& c) {
    const std::optional<PieceId> piece = findPiece(c, c.selectedX);
    if (!piece) {
        c.engine.log().warn("no piece \"" + c.selectedX + "\" to replay; nothing applied");
        return;
    }
    applyMove(c, receivedMove(c, *piece), Source::Received);
}

}  // namespace orb::online
