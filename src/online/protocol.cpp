/*
 * Connects a controller's exchange to the network layer. A command goes from an exchange callback
 * through sendCommand; the host runs its handler directly, while a client builds a frame, which
 * reaches the same handler on the host through the function receiver() made. Broadcasts go from
 * the host to the receivers on the client. Beside the messages, writeState and readState carry the
 * replicated values. What arrives from the other device is checked before it changes the game, and
 * a refusal is logged and leaves the game as it was.
 */
#include "online/link.h"

#include <set>

#include "board/piece_lookup.h"
#include "engine/engine.h"
#include "play/turn.h"

namespace orb::online {

// changeMask() hands syncDirty to the layer as it is, and storeSynced and readState test a mask by
// these same bits. Reordering them therefore stops the build here.
static_assert(sync::whitealive == 1u << 0 && sync::blackalive == 1u << 1 && sync::thisturn == 1u << 2 &&
                  sync::selectedX == 1u << 3 && sync::MoveX == 1u << 4 && sync::allPosX == 1u << 5 &&
                  sync::allPosY == 1u << 6 && sync::killed == 1u << 7 && sync::WorldTurn == 1u << 8 &&
                  sync::opponent == 1u << 9,
              "the change bits follow the order of the replicated fields");

namespace {

Verdict refused(Link& l, Msg m, const std::string& why) {
    l.log().warn("refused " + std::string(messageName(m)) + " from the other device: " + why);
    return Verdict::Refused;
}

// What each message does where it is handled. `from.remote` is a message from
// the other device, whose every value is checked first; the host's own
// commands and broadcasts come from this device's own move logic.
Verdict runSendPos(Link& l, const SendPos& p, const Delivery& from) {
    // The check comes before any change, so a refused move neither sets clientMoved nor reaches
    // RpcPosSent. The host's own move skips both the check and the flag, which tracks the client's
    // move only.
    if (from.remote) {
        if (auto why = acceptSendPos(l, p)) return refused(l, Msg::CmdSendPos, *why);
        l.clientMoved = true;
    }
    RpcPosSent(l, p);
    l.log().info("3/4 player moved");
    return Verdict::Applied;
}

Verdict runSendMove(Link& l, const NoParameters&, const Delivery& from) {
    if (from.remote) {
        if (auto why = refuseSendMove(l)) return refused(l, Msg::CmdSendMove, *why);
        // The flag spans the time from an accepted client move to the passing of the turn; a
        // refusal above leaves it as it was.
        l.clientMoved = false;
    }
    passTurn(l);
    return Verdict::Applied;
}

Verdict runSendDeath(Link& l, const SendDeath& p, const Delivery& from) {
    if (from.remote)
        if (auto why = refuseSendDeath(l, p)) return refused(l, Msg::CmdSendDeath, *why);
    RpcPosDead(l, p);
    return Verdict::Applied;
}

Verdict runOppon(Link& l, const SideCode& p, const Delivery& from) {
    if (from.remote && !isSideCode(p.value)) return refused(l, Msg::RpcOppon, "no side " + std::to_string(p.value));
    RpcOppon(l, p.value);
    return Verdict::Applied;
}

Verdict runMoveSent(Link& l, const SideCode& p, const Delivery& from) {
    if (from.remote && !isSideCode(p.value)) return refused(l, Msg::RpcMoveSent, "no side " + std::to_string(p.value));
    RpcMoveSent(l, p.value);
    return Verdict::Applied;
}

template <class P>
using Run = Verdict (*)(Link&, const P&, const Delivery&);

// A receiver: the role test, the parameters, the class of the target, then the handler.
template <class P>
Receiver receiver(const Profile& profile, Msg m, std::optional<P> (*read)(NetReader&), Run<P> run) {
    // The profile is captured by reference and the receiver is handed to the layer to keep, so the
    // profile must outlive that registration.
    return [&profile, m, read, run](NetObject& target, NetReader& r, const Delivery& from) {
        Link* l = dynamic_cast<Link*>(&target);
        if (!l) return Verdict::Refused;
        const std::string name(messageName(m));
        // A command may run only on an active host and a broadcast only on an active client. The
        // test precedes the parsing, so a message in the wrong role is Refused even when its bytes
        // are bad too.
        if (isCommand(m) ? !l->net().activeHost() : !l->net().activeClient()) {
            l->log().error(isCommand(m) ? "Command " + name + " called on client." : "RPC " + name + " called on server.");
            return Verdict::Refused;
        }
        std::optional<P> p = read(r);
        if (!p) return Verdict::Malformed;
        // The id belongs to one controller, but the net id beside it may name an object of the
        // other. Such a pair is refused here, before the handler can act on the wrong game.
        if (target.netClass() != profile.name) {
            l->log().error("invalid cast: " + name + " of " + std::string(profile.name) + " sent to a " +
                           std::string(target.netClass()));
            return Verdict::Refused;
        }
        return run(*l, *p, from);
    };
}

template <class P>
void sendCommand(Link& l, Msg m, const P& p, Run<P> run) {
    if (!l.net().activeClient()) {
        l.log().error("Command function " + std::string(messageName(m)) + " called on server.");
        return;
    }
    // The host counts as a client for its own commands, so the activeClient() test above applies
    // to it as well. It then calls the handler at once with `remote` false, which skips the checks
    // meant for the other device; nothing is put on the wire and the verdict is dropped.
    if (l.net().isHost()) {
        run(l, p, Delivery{false});
        return;
    }
    NetWriter w = buildMessage(l.controller().profile, m, l.netId(), p);
    if (!w.ok()) {
        l.log().error(std::string(messageName(m)) + ": a text of 32768 bytes or more cannot be sent");
        return;
    }
    l.net().sendCommand(w);
}

void sendBroadcast(Link& l, Msg m, const SideCode& p) {
    if (!l.net().activeHost()) {
        l.log().error("RPC Function " + std::string(messageName(m)) + " called on client.");
        return;
    }
    // A side code holds no text, so the length failure that sendCommand tests for cannot arise
    // here.
    NetWriter w = buildMessage(l.controller().profile, m, l.netId(), p);
    l.net().sendBroadcast(w);
}

}  // namespace

void setUpClass(const Profile& p) {
    static std::set<const Profile*> done;
    // Both the lobby and the Link constructor call this; insert() returns false in `second` for a
    // profile already seen, so its receivers are registered once. Profiles are told apart by
    // address, so a copy of one would count as new.
    if (!p.online() || !done.insert(&p).second) return;
    auto command = [&](Msg m, Receiver r) { NetworkManager::registerCommand(messageId(p, m), std::string(messageName(m)), r); };
    auto broadcast = [&](Msg m, Receiver r) { NetworkManager::registerBroadcast(messageId(p, m), std::string(messageName(m)), r); };
    command(Msg::CmdSendDeath, receiver(p, Msg::CmdSendDeath, readSendDeath, runSendDeath));
    command(Msg::CmdSendPos, receiver(p, Msg::CmdSendPos, readSendPos, runSendPos));
    command(Msg::CmdSendMove, receiver(p, Msg::CmdSendMove, readNoParameters, runSendMove));
    broadcast(Msg::RpcOppon, receiver(p, Msg::RpcOppon, readSideCode, runOppon));
    broadcast(Msg::RpcMoveSent, receiver(p, Msg::RpcMoveSent, readSideCode, runMoveSent));
    NetworkManager::registerBehaviour(std::string(p.name), NetworkManager::kChannel);
}

// Each field by its name, so that no two of the same type can trade places.
Synced syncedOf(const Position& p, const Exchange& x) {
    return Synced{.whitealive = p.whitealive(),
                  .blackalive = p.blackalive(),
                  .thisturn = p.thisturn(),
                  .selectedX = x.selectedX,
                  .MoveX = x.MoveX,
                  .allPosX = x.allPosX,
                  .allPosY = x.allPosY,
                  .killed = x.killed,
                  .WorldTurn = x.WorldTurn,
                  .opponent = x.opponent};
}

// A field whose bit is clear keeps its present value. With a mask of 4, for instance, only the
// side to move is written.
void storeSynced(const Synced& v, uint32_t mask, Position& p, Exchange& x) {
    if (mask & sync::whitealive) p.setAlive(Side::White, v.whitealive);
    if (mask & sync::blackalive) p.setAlive(Side::Black, v.blackalive);
    if (mask & sync::thisturn) p.setSideToMove(v.thisturn);
    if (mask & sync::selectedX) x.selectedX = v.selectedX;
    if (mask & sync::MoveX) x.MoveX = v.MoveX;
    if (mask & sync::allPosX) x.allPosX = v.allPosX;
    if (mask & sync::allPosY) x.allPosY = v.allPosY;
    if (mask & sync::killed) x.killed = v.killed;
    if (mask & sync::WorldTurn) x.WorldTurn = v.WorldTurn;
    if (mask & sync::opponent) x.opponent = v.opponent;
}

void sendCmdSendPos(Link& l, const SendPos& p) { sendCommand(l, Msg::CmdSendPos, p, runSendPos); }
void sendCmdSendMove(Link& l) { sendCommand(l, Msg::CmdSendMove, NoParameters{}, runSendMove); }
void sendCmdSendDeath(Link& l, const SendDeath& p) { sendCommand(l, Msg::CmdSendDeath, p, runSendDeath); }
void sendRpcOppon(Link& l, int who) { sendBroadcast(l, Msg::RpcOppon, SideCode{who}); }
void sendRpcMoveSent(Link& l, int turn) { sendBroadcast(l, Msg::RpcMoveSent, SideCode{turn}); }

Link::Link(Controller& c, Object& holder) : c_(c), holder_(holder), net_(c.engine.net()) {
    setUpClass(c.profile);
    c.exchange.isHost = net_.isHost();
    c.exchange.cmdSendPos = [this](const std::string& which, const glm::vec3& where, int row, int col, int die) {
        sendCmdSendPos(*this, SendPos{which, where, row, col, die});
    };
    c.exchange.cmdSendMove = [this] { sendCmdSendMove(*this); };
    c.exchange.cmdSendDeath = [this](const std::string& white, const std::string& black) {
        sendCmdSendDeath(*this, SendDeath{white, black});
    };
    c.exchange.rpcOppon = [this](int who) { sendRpcOppon(*this, who); };
    c.exchange.otherMoves = [this] { replayReceivedMove(*this); };
    // The object joins the layer last, when its callbacks and isHost are already set.
    net_.add(*this);
}

// The callbacks hold this Link's address, so they are emptied here; the controller may outlive the
// Link and would otherwise call into a destroyed object.
Link::~Link() {
    net_.remove(*this);
    c_.exchange.cmdSendPos = nullptr;
    c_.exchange.cmdSendMove = c_.exchange.otherMoves = nullptr;
    c_.exchange.cmdSendDeath = nullptr;
    c_.exchange.rpcOppon = nullptr;
}

Log& Link::log() { return c_.engine.log(); }

bool Link::writeState(NetWriter& w, bool initial) {
    // Writing leaves syncDirty as it is; the bits are reset only by clearChanges().
    return writeSynced(w, syncedOf(c_.position, c_.exchange), c_.exchange.syncDirty, initial);
}

Verdict Link::readState(NetReader& r, bool initial) {
    // The values start as a copy of the present state, so fields the message does not bring stay
    // valid for refuseState. Nothing is stored until both the length and the content have passed:
    // a state is taken whole or not at all.
    Synced values = syncedOf(c_.position, c_.exchange);
    const uint32_t mask = readSynced(r, values, initial);
    if (!r.atEnd()) return Verdict::Malformed;
    const bool names = (mask & sync::selectedX) != 0;
    // The name is resolved in the position as it stands before this state is stored, and the
    // result is kept in `named` so that a later pieceOf() need not search again. A state without a
    // name leaves the earlier `named` in place.
    const std::optional<PieceId> piece = names ? pieceNamed(c_.position, values.selectedX) : std::nullopt;
    if (auto why = refuseState(c_.exchange, values, mask, piece)) {
        log().warn("refused a state from the host: " + *why);
        return Verdict::Refused;
    }
    if (names) named = {values.selectedX, piece};
    // Taken before storeSynced overwrites it, so that turnChanger runs only on a real change of
    // side and not when a state repeats the same one.
    const int turn = c_.position.thisturn();
    storeSynced(values, mask, c_.position, c_.exchange);
    // The side to move as text follows the side to move at once.
    if (c_.position.thisturn() != turn) turnChanger(c_.position, c_.move);
    return Verdict::Applied;
}

}  // namespace orb::online
