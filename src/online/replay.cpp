#include "online/replay.h"

#include "board/looks.h"
#include "board/piece_sets.h"
#include "board/setup.h"
#include "engine/scene.h"
#include "play/apply.h"
#include "play/promotion.h"
#include "play/record.h"
#include "view/colouring.h"
#include "view/highlight.h"

namespace orb::online {

namespace {

using namespace sets;

// The slots a received move's capture tests, per side: white's, then black's.
// The Classic rule set has no entries for the Infinity kinds.
constexpr SlotRange kReceivedCaptureOrder[] = {kDelegates, kPawns,  kRooks, kBishops, kKnights, kQueens,
                                               kMatador,   kNinja,  kGhost, kJester,  kGenies,  kKing};

// Online the received move shows in the mover's colour and this device's
// own last move again in its own; offline both cells of the move are yellow.
void markReceived(Controller& c) {
    const std::string from = cellName(c.lastX, c.lastY);
    const std::string to = cellName(c.allPosX, c.allPosY);
    if (c.profile.offline()) {
        c.highLightMarker3 = from;
        setColor(c, from, kMarkerYellow);
        c.highLightMarker2 = to;
        setColor(c, to, kMarkerYellow);
        return;
    }
    if (c.whoami != 1 && c.whoami != 2) return;
    const Color& received = c.whoami == 1 ? kMarkerYellow : kMarkerGrey;
    const Color& own = c.whoami == 1 ? kMarkerGrey : kMarkerYellow;
    c.highLightMarker3 = from;
    setColor(c, from, received);
    setColor(c, c.highLightMarker5, own);
    c.highLightMarker2 = to;
    setColor(c, to, received);
    setColor(c, c.highLightMarker4, own);
}

}  // namespace

void lightlast(Controller& c, const std::string& lick) {
    c.chosenPiece = lick;
    std::erase(c.chosenPiece, '_');
    if (auto id = findPiece(c, lick)) {
        const Entry& e = *c.registry.at(*id);
        c.lastX = e.row();
        c.lastY = e.col();
    }
}

void killenemy2(Controller& c) {
    // Online the taken models park at 1000 whatever the controller parks at elsewhere.
    const float park = c.profile.online() ? 1000.0f : c.profile.parkPosition;
    for (Side s : kSides)
        for (const SlotRange& slots : kReceivedCaptureOrder)
            for (int n : slots) {
                const PieceId id{s, slots.kind, n};
                Entry* e = c.registry.at(id);
                if (!e || e->row() != c.tryPositionX || e->col() != c.tryPositionY) continue;
                e->set(0, 0, 0);
                setPivotPosition(c, pivotName(c.profile, id), park);
                c.setSynced(c.killed, 1, sync::killed);
                if (slots.kind != Kind::King) continue;
                const bool white = s == Side::White;
                c.setSynced(white ? c.whitealive : c.blackalive, false, white ? sync::whitealive : sync::blackalive);
                c.invoke("startNewGame", white ? 2.0 : 3.0);
            }
}

void otherMoves(Controller& c) {
    const bool online = c.profile.online();
    setColors(c);
    if (online) resetSpaceHighlights(c);
    setPivotEuler(c, "bone_" + c.selectedX, c.MoveX);
    lightlast(c, c.selectedX);
    relayArray(c, c.selectedX);
    c.tryPositionX = c.allPosX;
    c.tryPositionY = c.allPosY;
    markReceived(c);
    killenemy2(c);
    recordMove(c);
    recordGrid(c);
    moveSound(c);
    if (!online) {
        c.tickings = 75;
        c.warningticks = 20;
    }
    c.setSynced(c.killed, 0, sync::killed);
    promotePawn(c);
    promoteDelegate(c);  // Infinity only
    recordGrid(c);
    ++c.MoonTurn;
    if (!contains(c.selected, "dang")) setShader(c, c.selected, kShaderDiffuse);
    if (!online) resetSpaceHighlights(c);
}

}  // namespace orb::online
