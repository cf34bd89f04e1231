#include "online/link.h"

#include "engine/engine.h"
#include "play/turn.h"
#include "view/looks.h"

namespace orb::online {

namespace {

// The host's bodies run only where a client of the game runs; the host always has one.
bool hasClient(Link& l, const char* body) {
    if (l.net().activeClient()) return true;
    l.log().warn(std::string(body) + " called on a device without a client");
    return false;
}

}  // namespace

void RpcPosSent(Link& l, const SendPos& p) {
    if (!hasClient(l, "RpcPosSent")) return;
    Controller& c = l.controller();
    c.exchange.setSynced(c.exchange.selectedX, p.which, sync::selectedX);
    c.exchange.setSynced(c.exchange.MoveX, p.where, sync::MoveX);
    c.exchange.setSynced(c.exchange.allPosX, p.X, sync::allPosX);
    c.exchange.setSynced(c.exchange.allPosY, p.Y, sync::allPosY);
    c.exchange.setSynced(c.exchange.killed, p.die, sync::killed);
    c.exchange.setSynced(c.exchange.WorldTurn, c.exchange.WorldTurn + 1, sync::WorldTurn);
}

void passTurn(Link& l) {
    Controller& c = l.controller();
    setTurn(c.position, c.exchange, c.position.thisturn() + 1 == 3 ? 1 : c.position.thisturn() + 1);
    // A side that is lost is passed over; with both lost white is to move.
    for (Side s : kSides) {
        if (c.position.sideToMove() != s) continue;
        if (c.position.alive(s)) return sendRpcMoveSent(l, sideCode(s));
        setTurn(c.position, c.exchange, sideCode(otherSide(s)));
    }
    sendRpcMoveSent(l, c.position.thisturn());
}

void RpcPosDead(Link& l, const SendDeath& p) {
    if (!hasClient(l, "RpcPosDead")) return;
    Controller& c = l.controller();
    if (contains(p.white, "false")) loseSide(c.position, c.exchange, Side::White);
    if (contains(p.black, "false")) loseSide(c.position, c.exchange, Side::Black);
}

void RpcOppon(Link& l, int who) {
    Controller& c = l.controller();
    c.exchange.setSynced(c.exchange.opponent, who, sync::opponent);
}

void RpcMoveSent(Link& l, int turn) {
    Controller& c = l.controller();
    setTurn(c.position, c.exchange, turn);
    // The side to move as text follows at once, so no click of the old side
    // slips in before the next once-a-second tick.
    turnChanger(c.position, c.move);
}

void Link::controllerDestroyed() {
    if (Object* label = c_.scene.whosturn; label && label->ui && !label->destroyed()) {
        label->ui->text = "Player \n Disconnected";
        label->ui->color = Color{1, 0, 0, 1};
    }
    net_.shutdown();
}

}  // namespace orb::online
