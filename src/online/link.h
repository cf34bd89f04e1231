#pragma once

#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/net/network.h"
#include "online/messages.h"
#include "online/replicated.h"
#include "play/controller.h"
#include "play/move.h"

namespace orb::online {

// The online part of a mode controller: its networked object on the
// multiplayer layer, the senders and receivers of its five messages, and the
// checks of everything the other device sends.
class Link final : public NetObject {
public:
    // Registers the controller's object with the layer and connects the
    // controller's senders. `holder` is the scene object that carries it.
    Link(Controller& c, Object& holder);
    ~Link() override;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    std::string_view netClass() const override { return c_.profile.name; }
    bool writeState(NetWriter& w, bool initial) override;
    Verdict readState(NetReader& r, bool initial) override;
    uint32_t changeMask() const override { return c_.exchange.syncDirty; }
    void clearChanges() override { c_.exchange.syncDirty = 0; }
    Object& sceneObject() override { return holder_; }

    // The controller is going away: the turn label tells the player that the
    // other device is gone, and the layer stops (leaving an online game ends
    // the connection).
    void controllerDestroyed();

    Controller& controller() { return c_; }
    NetworkManager& net() { return net_; }
    Log& log();

    // Host: the client's move of this turn has been accepted and the turn not
    // yet passed on.
    bool clientMoved = false;

    // The received move as the referee resolved it, so that none is resolved
    // or judged twice. Host: the client's move it accepted, for the move
    // count `turn`, which the once-a-second replay applies as it stands.
    struct Accepted {
        int turn = 0;
        Move move;
    };
    std::optional<Accepted> accepted;
    // Client: the piece the move broadcast's name names, resolved when the
    // state brought the name.
    struct Named {
        std::string name;
        std::optional<PieceId> piece;
    };
    Named named;
    // The piece `name` names: the one resolved with it, else resolved now.
    std::optional<PieceId> pieceOf(const std::string& name) const;

private:
    Controller& c_;
    Object& holder_;
    NetworkManager& net_;
};

// The ten replicated values as the game holds them: the position's alive
// flags and side to move, the exchange's move broadcast, drawn side and
// count of moves. syncedOf reads them all; storeSynced writes back those
// whose bits are in `mask`.
Synced syncedOf(const Position& p, const Exchange& x);
void storeSynced(const Synced& v, uint32_t mask, Position& p, Exchange& x);

// Class set-up: registers the receivers of the controller's messages and its
// behaviour name with the layer, once per online controller.
void setUpClass(const Profile& p);

// The senders. A command runs at once on the host and travels from a client;
// a broadcast leaves only from the host. Without the role they need they log
// their error line and send nothing.
void sendCmdSendPos(Link& l, const SendPos& p);
void sendCmdSendMove(Link& l);
void sendCmdSendDeath(Link& l, const SendDeath& p);
void sendRpcOppon(Link& l, int who);
void sendRpcMoveSent(Link& l, int turn);

// The handlers, as they run on the device that receives the message.
void RpcPosSent(Link& l, const SendPos& p);  // the host's body of CmdSendPos
void passTurn(Link& l);                      // the host's body of CmdSendMove
void RpcPosDead(Link& l, const SendDeath& p);  // the host's body of CmdSendDeath
void RpcOppon(Link& l, int who);
void RpcMoveSent(Link& l, int turn);

// Why the host refuses what its client sent; nothing when it is allowed. The
// client's move, once allowed, is kept as accepted for the replay.
std::optional<std::string> acceptSendPos(Link& l, const SendPos& p);
std::optional<std::string> refuseSendMove(Link& l);
std::optional<std::string> refuseSendDeath(Link& l, const SendDeath& p);
// Why a device refuses the state its host sent, whose move broadcast's name
// (when the state brings one) names the piece `named`.
std::optional<std::string> refuseState(const Exchange& x, const Synced& v, uint32_t mask,
                                       const std::optional<PieceId>& named);
// Why a device refuses to replay the received move now in the move broadcast,
// whose piece name finds the piece `id`; `device` is this device's side (`whoami`).
std::optional<std::string> refuseReceivedMove(const Position& p, const Exchange& x, std::optional<Side> device,
                                              const std::optional<PieceId>& id);

// The once-a-second application of a received move: the one the host
// accepted, or on a client the move broadcast once its checks let it through.
void replayReceivedMove(Link& l);

}  // namespace orb::online
