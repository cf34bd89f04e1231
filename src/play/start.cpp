#include "play/start.h"

#include "board/position.h"
#include "engine/engine.h"
#include "play/bookkeeping.h"
#include "play/move_check.h"
#include "play/promotion.h"
#include "play/turn.h"
#include "view/colouring.h"
#include "view/highlight.h"
#include "view/looks.h"

namespace orb {

namespace {

// The computer's marks of the moves it tried (the controllers it plays in).
void startComputer(ComputerState& s) {
    initTriedDirections(s);
    resetTriedDirections(s);
    resetTried(s);
}

// Nothing selected, white's pieces judged, no verdict.
void startMove(MoveUnderTest& m) {
    m.turncolor = Side::White;
    noSelection(m);
    m.isValid = false;
}

// No cell lit, no ranged move counted, no last move marked.
void startProbes(HighlightProbes& h, const Profile& p) {
    h.gothigh = 0;
    h.toohigh = 0;
    resetRanged(h, p);
    h.highLightMarker2 = h.highLightMarker3 = h.highLightMarker4 = h.highLightMarker5 = ball::Cell{0, 0};
}

// White to move and no capture; online the turn clock at twelve minutes,
// no turn counted yet and the side draw, made on every device, which only
// the host's broadcast sends.
void startExchange(Controller& c) {
    const bool online = c.profile.online();
    if (online) {
        c.exchange.TIME_minutes = 12;
        c.exchange.TIME_seconds = 1;
        c.exchange.MoonTurn = 0;
    }
    setTurn(c.position, c.exchange, sideCode(Side::White));
    if (online) {
        c.exchange.setSynced(c.exchange.WorldTurn, 0, sync::WorldTurn);
        c.exchange.spun = c.engine.random().rangeInclusive(1, 2);
        if (c.exchange.rpcOppon) c.exchange.rpcOppon(c.exchange.spun);
    }
    c.exchange.setSynced(c.exchange.killed, 0, sync::killed);
}

// The board laid into the position and its models stood on their cells,
// the spare promotion pieces parked, every cell coloured, the start's sound.
void showBoard(Controller& c) {
    c.position.start(c.engine.log());
    startingBoneRotations(c.scene, c.position);
    if (c.scene.mySound && c.scene.gameSound) c.scene.mySound->playOneShot(*c.scene.gameSound, c.scene.volume);
    setPromotePieces(c.scene);
    setColors(c.scene);
}

}  // namespace

void startGame(Controller& c) {
    if (c.profile.offline()) startComputer(c.computer);
    c.whoami = sideCode(Side::White);
    c.teamset = 0;
    c.velmar = 0;
    startMove(c.move);
    startProbes(c.probes, c.profile);
    c.scene.volume = 0.3f;
    startExchange(c);
    c.scene.findStartObjects();
    showBoard(c);
    // One second later: this device's side fixed, the end banners hidden.
    c.invoke("setTeam", 1.0);
    c.invoke("closeShit", 1.0);
}

}  // namespace orb
