#include "engine/net/network.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <utility>

#include <enet/enet.h>

#include "engine/log.h"
#include "engine/scene.h"

namespace orb {

namespace {

constexpr uint32_t kProtocolVersion = 1;

// Deadlines, in real time whatever the frame rate.
constexpr double kConnectSeconds = 5.0;    // client: to connect and be answered
constexpr double kHandshakeSeconds = 3.0;  // host: for a connection to finish ENet's handshake
constexpr double kHelloSeconds = 5.0;      // host: for a connected client to say which game it plays
constexpr double kSilentSeconds = 4.0;     // a connected device heard nothing from for this long is lost
// A pump this long after the one before follows a pause of this device's
// own, during which the other's answers waited unread: its silence counts
// from then on.
constexpr double kPauseSeconds = 1.0;
constexpr double kReportSeconds = 10.0;    // between two log lines of one tally

// The player, and room beside it for connections being made or refused: a
// flood of handshakes that never finish holds slots only until their
// deadline, and a real player finds one free meanwhile.
constexpr size_t kMaxPeers = 32;
// Datagrams read in one pump at most, so that a flood costs a frame a
// bounded time; what is left is read the next frame.
constexpr uint64_t kMaxDatagramsPerPump = 4096;

// ENet's own peer timeouts: it gives a peer up once a reliable command has
// gone unanswered for kTimeoutMinimum ms over 6 tries, or for kTimeoutMaximum
// ms, but it looks only when a retry falls due, which may be seconds later.
// The silence watch bounds it: ENet pings an idle peer every half second, so
// a device that answers is heard from well within kSilentSeconds, and one
// that stops answering is noticed kSilentSeconds after the last thing it said.
constexpr enet_uint32 kTimeoutLimit = 32, kTimeoutMinimum = 2000, kTimeoutMaximum = 5000;

// Why a connection is closed, sent with the disconnect.
enum Reason : enet_uint32 { kNoReason = 0, kGameFull = 1, kOtherGame = 2, kProtocol = 3, kLeft = 4 };

NetFailure failureOf(enet_uint32 reason) {
    switch (reason) {
        case kGameFull: return NetFailure::GameFull;
        case kOtherGame: return NetFailure::OtherGame;
        case kProtocol: return NetFailure::Protocol;
        case kLeft: return NetFailure::PeerLeft;
        default: return NetFailure::PeerLost;
    }
}

bool ensureEnet() {
    static const bool ok = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

struct Registered {
    MsgType type;
    std::string name;
    Receiver receiver;
};

std::map<uint32_t, Registered>& receivers() {
    static std::map<uint32_t, Registered> list;
    return list;
}

std::map<std::string, int, std::less<>>& behaviours() {
    static std::map<std::string, int, std::less<>> list;
    return list;
}

std::string describe(const ENetAddress& a) {
    char host[64] = "?";
    enet_address_get_host_ip(&a, host, sizeof host);
    return std::string(host) + ":" + std::to_string(a.port);
}

// Things too many to log one by one (datagrams ignored, handshakes dropped):
// counted, and logged at most once every kReportSeconds.
struct Tally {
    uint64_t count = 0;  // since the last line
    double nextLine = std::numeric_limits<double>::lowest();
    // The count to log now, or 0.
    uint64_t due(double now) {
        if (count == 0 || now < nextLine) return 0;
        nextLine = now + kReportSeconds;
        return std::exchange(count, 0);
    }
};

bool waiting(ENetHost* host) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    return enet_socket_wait(host->socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE) != 0;
}

// Hands every event of `host` to `handle` until its socket is empty, or
// kMaxDatagramsPerPump datagrams have been read, or `handle` returns false.
// A datagram ENet cannot read (one too large for its buffer) makes
// enet_host_service return -1 and is gone: it is counted in `unreadable`
// and the rest are read on. enet_host_service also returns 0 after 256
// datagrams that made no event, so the socket is asked whether more wait.
void drain(ENetHost* host, Tally& unreadable, const std::function<bool(const ENetEvent&)>& handle) {
    const enet_uint32 start = host->totalReceivedPackets;
    uint64_t uncounted = 0;  // unreadable datagrams, and calls that read some without an event
    while (static_cast<uint64_t>(host->totalReceivedPackets - start) + uncounted < kMaxDatagramsPerPump) {
        ENetEvent ev;
        const int got = enet_host_service(host, &ev, 0);
        if (got > 0) {
            if (!handle(ev)) return;
        } else if (got < 0) {
            ++unreadable.count;
            ++uncounted;
        } else if (waiting(host)) {
            ++uncounted;
        } else {
            return;
        }
    }
}

bool handshaking(const ENetPeer& p) {
    return p.state == ENET_PEER_STATE_CONNECTING || p.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
           p.state == ENET_PEER_STATE_CONNECTION_PENDING || p.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED;
}

}  // namespace

struct NetworkManager::PeerState {
    ENetPeer* peer = nullptr;
    bool connected = false;  // client: the connection to the host is up
    bool greeted = false;    // host: the client's game was accepted
    bool ready = false;      // host: the client's game scene has started
    int strikes = 0;
    double helloDeadline = 0.0;  // host, real time
    // When the peer was last heard from, in real time, and ENet's time of
    // its last answer then (which moves whenever it answers).
    double heardAt = 0.0;
    enet_uint32 lastAnswer = 0;

    // Starts the silence watch.
    void heardNow(double real) {
        heardAt = real;
        lastAnswer = peer->lastReceiveTime;
    }
    // Whether the peer has been heard from in the last kSilentSeconds.
    bool answers(double real) {
        if (peer->lastReceiveTime != lastAnswer) heardNow(real);
        return real - heardAt <= kSilentSeconds;
    }
};

struct NetworkManager::Transport {
    ENetHost* server = nullptr;  // on the host
    ENetHost* client = nullptr;  // on a client
    PeerState player;            // host: its client, once it said hello; client: the host
    bool readySent = false;      // client: told the host its scene has started
    bool teardown = false;       // stop everything once the events are handled
    // Host: connections that have not said hello yet; the first whose hello
    // is accepted becomes the player.
    std::vector<PeerState> pending;
    // Host: per ENet peer slot that is neither the player nor pending, when
    // it was first seen taken (negative: free).
    std::vector<double> takenSince;
    Tally unreadable;  // datagrams ENet could not read
    Tally abandoned;   // handshakes dropped unfinished

    ENetHost* host() const { return server ? server : client; }
    PeerState* pendingOf(const ENetPeer* p) {
        for (PeerState& s : pending)
            if (s.peer == p) return &s;
        return nullptr;
    }
};

void NetworkManager::registerCommand(uint32_t id, std::string name, Receiver r) {
    receivers()[id] = {MsgType::Command, std::move(name), std::move(r)};
}

void NetworkManager::registerBroadcast(uint32_t id, std::string name, Receiver r) {
    receivers()[id] = {MsgType::Broadcast, std::move(name), std::move(r)};
}

void NetworkManager::registerBehaviour(std::string name, int channel) { behaviours()[std::move(name)] = channel; }

NetworkManager::NetworkManager(Log& log, SceneHost& scenes) : log_(log), scenes_(scenes) {}

NetworkManager::~NetworkManager() { shutdown(); }

void NetworkManager::setGame(std::string behaviour, std::string scene) {
    behaviour_ = std::move(behaviour);
    scene_ = std::move(scene);
}

bool NetworkManager::startHost(uint16_t port) {
    shutdown();
    failure_ = NetFailure::None;
    port_ = port;
    if (!ensureEnet()) {
        log_.error("network: ENet cannot start");
        failure_ = NetFailure::PortInUse;
        return false;
    }
    ENetAddress at{};
    at.host = ENET_HOST_ANY;
    at.port = port;
    ENetHost* server = enet_host_create(&at, kMaxPeers, 1, 0, 0);
    if (!server) {
        log_.error("network: cannot listen on port " + std::to_string(port));
        failure_ = NetFailure::PortInUse;
        return false;
    }
    transport_ = std::make_unique<Transport>();
    transport_->server = server;
    port_ = server->address.port;
    localClient_ = true;
    phase_ = NetPhase::Waiting;
    nextNetId_ = 1;
    log_.info("network: hosting on port " + std::to_string(port_));
    return true;
}

bool NetworkManager::startClient(const std::string& address, uint16_t port) {
    shutdown();
    failure_ = NetFailure::None;
    address_ = address;
    port_ = port;
    ENetAddress at{};
    const std::string ip = address == "localhost" ? "127.0.0.1" : address;
    if (!ensureEnet() || port == 0 || enet_address_set_host_ip(&at, ip.c_str()) != 0 || at.host == ENET_HOST_ANY ||
        at.host == ENET_HOST_BROADCAST) {
        log_.error("network: cannot join \"" + address + "\": not an IPv4 address");
        failure_ = NetFailure::BadAddress;
        return false;
    }
    at.port = port;
    ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetPeer* peer = client ? enet_host_connect(client, &at, 1, 0) : nullptr;
    if (!peer) {
        if (client) enet_host_destroy(client);
        log_.error("network: cannot open a connection");
        failure_ = NetFailure::TimedOut;
        return false;
    }
    enet_peer_timeout(peer, kTimeoutLimit, kTimeoutMinimum, kTimeoutMaximum);
    transport_ = std::make_unique<Transport>();
    transport_->client = client;
    transport_->player.peer = peer;
    address_ = ip;
    port_ = port;
    phase_ = NetPhase::Connecting;
    deadline_ = real_->seconds() + kConnectSeconds;
    log_.info("network: connecting to " + describe(at));
    return true;
}

void NetworkManager::stopClient() {
    localClient_ = false;
    if (!transport_ || !transport_->client) return;
    if (transport_->player.peer) enet_peer_disconnect_now(transport_->player.peer, kLeft);
    enet_host_destroy(transport_->client);
    transport_.reset();
    phase_ = NetPhase::Off;
}

void NetworkManager::disconnectAll() {
    if (!transport_ || !transport_->server) return;
    ENetHost* s = transport_->server;
    for (size_t i = 0; i < s->peerCount; ++i)
        if (s->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&s->peers[i], kLeft);
    transport_->player = {};
    transport_->pending.clear();
}

void NetworkManager::stopServer() {
    if (!transport_ || !transport_->server) return;
    disconnectAll();
    enet_host_destroy(transport_->server);
    transport_.reset();
    phase_ = NetPhase::Off;
}

void NetworkManager::stopHost() {
    stopServer();
    localClient_ = false;
}

void NetworkManager::shutdown() {
    const bool was = live();
    stopClient();
    stopHost();
    phase_ = NetPhase::Off;
    for (NetObject* o : objects_) o->netId_ = 0;
    if (was) log_.info("network: stopped");
}

bool NetworkManager::activeClient() const {
    if (localClient_) return true;
    return transport_ && transport_->client && transport_->player.connected;
}

bool NetworkManager::activeHost() const { return transport_ && transport_->server; }

bool NetworkManager::live() const { return transport_ != nullptr; }

void NetworkManager::add(NetObject& o) {
    if (std::find(objects_.begin(), objects_.end(), &o) != objects_.end()) return;
    objects_.push_back(&o);
    if (activeHost()) {
        o.netId_ = nextNetId_++;
        sendSpawn(o);
    } else if (transport_ && transport_->client && phase_ == NetPhase::Playing && !transport_->readySent) {
        transport_->readySent = true;
        NetWriter w = beginFrame(MsgType::Ready);
        finishFrame(w);
        sendTo(transport_->player, w);
    }
}

void NetworkManager::remove(NetObject& o) { std::erase(objects_, &o); }

NetObject* NetworkManager::object(uint32_t netId) const {
    if (netId == 0) return nullptr;
    for (NetObject* o : objects_)
        if (o->netId_ == netId) return o;
    return nullptr;
}

void NetworkManager::sendTo(PeerState& peer, const NetWriter& message) {
    if (!peer.peer) return;
    const auto& bytes = message.bytes();
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (packet && enet_peer_send(peer.peer, kChannel, packet) != 0) enet_packet_destroy(packet);
}

void NetworkManager::sendCommand(NetWriter& message) {
    if (!finishFrame(message)) {
        log_.error("network: a command too long to send was dropped");
        return;
    }
    if (activeHost()) {
        // The host's own command runs here and now.
        if (auto f = parseFrame(message.bytes()); f.frame) dispatch(*f.frame, nullptr);
        return;
    }
    if (transport_ && transport_->player.connected) sendTo(transport_->player, message);
}

void NetworkManager::sendBroadcast(NetWriter& message) {
    if (!finishFrame(message)) {
        log_.error("network: a broadcast too long to send was dropped");
        return;
    }
    if (!activeHost()) return;
    if (transport_->player.ready) {
        // What changed before the broadcast arrives before it.
        sendUpdates();
        sendTo(transport_->player, message);
    }
    if (localClient_)
        if (auto f = parseFrame(message.bytes()); f.frame) dispatch(*f.frame, nullptr);
}

void NetworkManager::sendSpawn(NetObject& o) {
    if (!transport_ || !transport_->player.ready) return;
    NetWriter w = beginFrame(MsgType::Spawn);
    w.packed(o.netId_);
    w.text(o.netClass());
    o.writeState(w, true);
    if (finishFrame(w))
        sendTo(transport_->player, w);
    else
        log_.error("network: the first state of \"" + std::string(o.netClass()) + "\" cannot be sent");
}

void NetworkManager::sendUpdates() {
    lastSend_ = now_;
    if (!transport_ || !transport_->server || !transport_->player.ready) return;
    for (NetObject* o : objects_) {
        if (o->changeMask() == 0) continue;
        NetWriter w = beginFrame(MsgType::Update);
        w.packed(o->netId_);
        const bool wrote = o->writeState(w, false);
        o->clearChanges();
        if (!wrote) continue;
        if (finishFrame(w))
            sendTo(transport_->player, w);
        else
            log_.error("network: a state update of \"" + std::string(o->netClass()) + "\" cannot be sent");
    }
}

void NetworkManager::strike(PeerState& peer, const std::string& why) {
    log_.warn("network: dropped a message from the other device: " + why);
    if (++peer.strikes < kMaxStrikes) return;
    log_.error("network: the other device keeps sending malformed messages; disconnected");
    enet_peer_disconnect_now(peer.peer, kProtocol);
    peer.peer = nullptr;
    // A connection that has not said hello yet is only dropped.
    if (&peer == &transport_->player) lose(NetFailure::Protocol);
}

void NetworkManager::lose(NetFailure why) {
    failure_ = why;
    if (phase_ == NetPhase::Playing) {
        lost_ = true;
    } else if (transport_ && transport_->server) {
        transport_->player = {};  // the host waits for another player
        phase_ = NetPhase::Waiting;
    } else if (transport_) {
        transport_->teardown = true;
    }
}

void NetworkManager::reportLoss() {
    lost_ = false;
    const NetFailure why = failure_;
    log_.warn(why == NetFailure::PeerLeft ? "network: the other device left the game"
                                         : "network: the connection to the other device is lost");
    std::vector<Object*> doomed;
    for (NetObject* o : objects_) doomed.push_back(&o->sceneObject());
    for (Object* obj : doomed) {
        Scene* s = scenes_.scene();
        const bool still = std::any_of(objects_.begin(), objects_.end(),
                                       [obj](NetObject* o) { return &o->sceneObject() == obj; });
        if (s && still && !obj->destroyed()) s->destroy(*obj);
    }
    shutdown();
    failure_ = why;
}

void NetworkManager::receive(PeerState& from, std::span<const uint8_t> packet) {
    FrameResult f = parseFrame(packet);
    if (!f.frame) {
        strike(from, f.error);
        return;
    }
    if (dispatch(*f.frame, &from) == Verdict::Malformed && from.peer) strike(from, "a malformed message");
}

Verdict NetworkManager::dispatch(const Frame& frame, PeerState* from) {
    NetReader r(frame.body);
    const bool onHost = activeHost();
    const Delivery delivery{from != nullptr};
    // A connection the host has not accepted yet says hello first.
    if (onHost && from && !from->greeted && frame.type != static_cast<uint16_t>(MsgType::Hello))
        return Verdict::Malformed;
    // The host takes only commands and the handshake from its client; the
    // client takes broadcasts, scene changes and state from its host.
    switch (static_cast<MsgType>(frame.type)) {
        case MsgType::Command:
            return onHost ? onGameMessage(frame.type, r, delivery) : Verdict::Malformed;
        case MsgType::Broadcast:
            return !onHost || !from ? onGameMessage(frame.type, r, delivery) : Verdict::Malformed;
        case MsgType::Hello: return onHost && from ? onHello(*from, r) : Verdict::Malformed;
        case MsgType::Ready: return onHost && from && r.atEnd() ? onReady(*from) : Verdict::Malformed;
        case MsgType::LoadScene: return !onHost && from ? onLoadScene(r) : Verdict::Malformed;
        case MsgType::Spawn: return !onHost && from ? onSpawn(r) : Verdict::Malformed;
        case MsgType::Update: return !onHost && from ? onUpdate(r) : Verdict::Malformed;
    }
    return Verdict::Malformed;
}

Verdict NetworkManager::onGameMessage(uint16_t type, NetReader& r, const Delivery& from) {
    const uint32_t id = r.packed();
    const uint32_t netId = r.packed();
    if (!r.ok()) return Verdict::Malformed;
    auto it = receivers().find(id);
    if (it == receivers().end() || static_cast<uint16_t>(it->second.type) != type) {
        log_.warn("network: unknown message id " + std::to_string(id));
        return Verdict::Malformed;
    }
    NetObject* target = object(netId);
    if (!target) {
        log_.warn("network: " + it->second.name + " for unknown net id " + std::to_string(netId));
        return Verdict::Malformed;
    }
    return it->second.receiver(*target, r, from);
}

Verdict NetworkManager::onHello(PeerState& from, NetReader& r) {
    const uint32_t version = r.packed();
    const std::string behaviour = r.text();
    const uint32_t channel = r.packed();
    if (!r.atEnd() || from.greeted) return Verdict::Malformed;
    auto known = behaviours().find(behaviour);
    if (version != kProtocolVersion || behaviour != behaviour_ || known == behaviours().end() ||
        static_cast<uint32_t>(known->second) != channel) {
        log_.warn("network: refused a player who plays \"" + behaviour + "\"");
        enet_peer_disconnect(from.peer, kOtherGame);
        from.peer = nullptr;  // no longer pending: the host waits on
        return Verdict::Refused;
    }
    from.greeted = true;
    phase_ = NetPhase::Playing;
    log_.info("network: a player joined");
    NetWriter w = beginFrame(MsgType::LoadScene);
    w.text(scene_);
    finishFrame(w);
    sendTo(from, w);
    scenes_.requestScene(scene_);
    return Verdict::Applied;
}

Verdict NetworkManager::onReady(PeerState& from) {
    if (!from.greeted || from.ready) return Verdict::Malformed;
    from.ready = true;
    for (NetObject* o : objects_) sendSpawn(*o);
    return Verdict::Applied;
}

Verdict NetworkManager::onLoadScene(NetReader& r) {
    const std::string scene = r.text();
    if (!r.atEnd() || phase_ != NetPhase::Connecting) return Verdict::Malformed;
    if (scene != scene_) {
        log_.warn("network: the host plays \"" + scene + "\"");
        enet_peer_disconnect(transport_->player.peer, kOtherGame);
        failure_ = NetFailure::OtherGame;
        transport_->teardown = true;
        return Verdict::Refused;
    }
    phase_ = NetPhase::Playing;
    transport_->readySent = false;
    log_.info("network: joined the game");
    scenes_.requestScene(scene_);
    return Verdict::Applied;
}

Verdict NetworkManager::onSpawn(NetReader& r) {
    const uint32_t netId = r.packed();
    const std::string cls = r.text();
    if (!r.ok() || netId == 0 || phase_ != NetPhase::Playing) return Verdict::Malformed;
    NetObject* target = nullptr;
    for (NetObject* o : objects_)
        if (o->netId_ == 0 && o->netClass() == cls) target = o;
    if (!target) {
        log_.warn("network: the host's \"" + cls + "\" has no object here");
        return Verdict::Malformed;
    }
    const Verdict v = target->readState(r, true);
    if (v == Verdict::Applied) target->netId_ = netId;
    return v;
}

Verdict NetworkManager::onUpdate(NetReader& r) {
    const uint32_t netId = r.packed();
    NetObject* target = r.ok() ? object(netId) : nullptr;
    if (!target) return Verdict::Malformed;
    return target->readState(r, false);
}

// The host's events: a connection is pending until its hello is accepted,
// and only the player's messages and the pending hellos are read.
struct NetworkManager::Events {
    static void onHost(NetworkManager& m, const ENetEvent& ev, double real) {
        Transport& t = *m.transport_;
        Log& log = m.log_;
        PeerState& player = t.player;
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                enet_peer_timeout(ev.peer, kTimeoutLimit, kTimeoutMinimum, kTimeoutMaximum);
                if (player.peer) {
                    log.info("network: refused a player from " + describe(ev.peer->address) + ": the game is full");
                    enet_peer_disconnect(ev.peer, kGameFull);
                    break;
                }
                t.pending.push_back({.peer = ev.peer, .connected = true, .helloDeadline = real + kHelloSeconds});
                log.info("network: a player connects from " + describe(ev.peer->address));
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                if (PeerState* from = ev.peer == player.peer ? &player : t.pendingOf(ev.peer))
                    m.receive(*from, {ev.packet->data, ev.packet->dataLength});
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                if (ev.peer == player.peer) {
                    player.peer = nullptr;
                    m.lose(failureOf(ev.data));
                } else if (PeerState* gone = t.pendingOf(ev.peer)) {
                    gone->peer = nullptr;
                }
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
        if (m.transport_) m.settlePending(real);
    }

    static void onClient(NetworkManager& m, const ENetEvent& ev, double real) {
        PeerState& host = m.transport_->player;
        switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT: {
                host.connected = true;
                host.heardNow(real);
                NetWriter w = beginFrame(MsgType::Hello);
                w.packed(kProtocolVersion);
                w.text(m.behaviour_);
                auto known = behaviours().find(m.behaviour_);
                w.packed(known == behaviours().end() ? 0u : static_cast<uint32_t>(known->second));
                finishFrame(w);
                m.sendTo(host, w);
                break;
            }
            case ENET_EVENT_TYPE_RECEIVE:
                m.receive(host, {ev.packet->data, ev.packet->dataLength});
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                host.peer = nullptr;
                host.connected = false;
                m.lose(m.phase_ == NetPhase::Connecting && ev.data == kNoReason ? NetFailure::TimedOut
                                                                                 : failureOf(ev.data));
                break;
            case ENET_EVENT_TYPE_NONE: break;
        }
    }

    // The other device has stopped answering: it is lost.
    static void silent(NetworkManager& m, PeerState& other) {
        m.log_.warn("network: the other device has not answered for " +
                             std::to_string(static_cast<int>(kSilentSeconds)) + " s");
        enet_peer_disconnect_now(other.peer, kNoReason);
        other.peer = nullptr;
        other.connected = false;
        m.lose(NetFailure::PeerLost);
    }
};

// Drops the pending connections that are done with (refused, broken, gone),
// and makes the one whose hello was accepted the player: the others are
// told the game is full.
void NetworkManager::settlePending(double real) {
    Transport& t = *transport_;
    std::erase_if(t.pending, [](const PeerState& p) { return p.peer == nullptr; });
    auto accepted = std::find_if(t.pending.begin(), t.pending.end(), [](const PeerState& p) { return p.greeted; });
    if (accepted == t.pending.end()) return;
    t.player = *accepted;
    t.player.heardNow(real);
    for (const PeerState& p : t.pending)
        if (p.peer != t.player.peer) {
            log_.info("network: refused a player from " + describe(p.peer->address) + ": the game is full");
            enet_peer_disconnect(p.peer, kGameFull);
        }
    t.pending.clear();
}

// The host's deadlines for a connection to become a player: a pending one
// has kHelloSeconds to say hello, and any other slot taken (a handshake
// ENet has not finished, a refused connection being closed) kHandshakeSeconds
// from when it was first seen taken. A slot taken for nothing is freed.
void NetworkManager::expireHandshakes(double real) {
    Transport& t = *transport_;
    for (PeerState& p : t.pending)
        if (real > p.helloDeadline) {
            log_.warn("network: a player that said nothing was disconnected");
            enet_peer_disconnect_now(p.peer, kProtocol);
            p.peer = nullptr;
        }
    std::erase_if(t.pending, [](const PeerState& p) { return p.peer == nullptr; });
    ENetHost* s = t.server;
    t.takenSince.resize(s->peerCount, -1.0);
    for (size_t i = 0; i < s->peerCount; ++i) {
        ENetPeer& peer = s->peers[i];
        double& since = t.takenSince[i];
        if (peer.state == ENET_PEER_STATE_DISCONNECTED || &peer == t.player.peer || t.pendingOf(&peer)) {
            since = -1.0;
        } else if (since < 0.0) {
            since = real;
        } else if (real - since > kHandshakeSeconds) {
            if (handshaking(peer)) ++t.abandoned.count;
            enet_peer_reset(&peer);
            since = -1.0;
        }
    }
}

void NetworkManager::reportTallies(double real) {
    if (const uint64_t n = transport_->unreadable.due(real))
        log_.warn("network: ignored " + std::to_string(n) + " datagrams too large or broken to read");
    if (const uint64_t n = transport_->abandoned.due(real))
        log_.warn("network: dropped " + std::to_string(n) + " connections that did not finish their handshake");
}

void NetworkManager::pumpHost(double real, bool paused) {
    drain(transport_->server, transport_->unreadable, [&](const ENetEvent& ev) {
        Events::onHost(*this, ev, real);
        return transport_ && !transport_->teardown;
    });
    if (!transport_ || transport_->teardown) return;
    expireHandshakes(real);
    PeerState& player = transport_->player;
    if (player.peer && paused) player.heardNow(real);
    if (player.peer && !player.answers(real)) Events::silent(*this, player);
}

void NetworkManager::pumpClient(double real, bool paused) {
    drain(transport_->client, transport_->unreadable, [&](const ENetEvent& ev) {
        Events::onClient(*this, ev, real);
        return transport_ && !transport_->teardown;
    });
    if (!transport_ || transport_->teardown) return;
    PeerState& host = transport_->player;
    if (host.connected && host.peer && paused) host.heardNow(real);
    if (phase_ == NetPhase::Connecting && real > deadline_) {
        log_.warn("network: no answer from " + address_ + ":" + std::to_string(port_));
        failure_ = NetFailure::TimedOut;
        transport_->teardown = true;
    } else if (host.connected && host.peer && !host.answers(real)) {
        Events::silent(*this, host);
    }
}

void NetworkManager::pump(double now) {
    now_ = now;
    if (!transport_) return;
    const double real = real_->seconds();
    const bool paused = real - lastPump_ > kPauseSeconds;
    lastPump_ = real;
    if (transport_->server)
        pumpHost(real, paused);
    else if (transport_->client)
        pumpClient(real, paused);
    if (transport_) reportTallies(real);
    if (lost_) {
        reportLoss();
        return;
    }
    if (transport_ && transport_->teardown) {
        const NetFailure why = failure_;
        shutdown();
        failure_ = why;
        return;
    }
    if (transport_ && now_ - lastSend_ >= kSendInterval) sendUpdates();
    if (transport_) enet_host_flush(transport_->host());
}

}  // namespace orb
