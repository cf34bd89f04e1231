#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/net/frame.h"
#include "engine/net/wire.h"

namespace orb {

class Log;
class Object;
class Scene;

// What the layer asks of the engine that holds it: the scene loaded now, and
// the load of the game's scene at the end of the frame.
class SceneHost {
public:
    virtual Scene* scene() = 0;
    virtual void requestScene(const std::string& name) = 0;

protected:
    ~SceneHost() = default;
};

// What a receiver made of a message. Malformed ones count against the peer
// that sent them; refused ones are well formed but not allowed, and change
// nothing.
enum class Verdict { Applied, Refused, Malformed };

// A networked behaviour as the layer sees it: the same object on both
// devices, named by its net id, whose replicated state the host carries to
// the client.
class NetObject {
public:
    virtual ~NetObject() = default;
    // The behaviour name that both devices must carry ("infinityOnline").
    virtual std::string_view netClass() const = 0;
    // Host: writes the first state (`initial`) or an update of the changed
    // fields. False when nothing was written.
    virtual bool writeState(NetWriter& w, bool initial) = 0;
    // Client: reads a state and stores it; nothing is stored when the bytes
    // are malformed or a value is out of range.
    virtual Verdict readState(NetReader& r, bool initial) = 0;
    virtual uint32_t changeMask() const = 0;
    virtual void clearChanges() = 0;
    // The scene object that carries the behaviour: destroyed when the other
    // device is lost.
    virtual Object& sceneObject() = 0;

    uint32_t netId() const { return netId_; }

private:
    friend class NetworkManager;
    uint32_t netId_ = 0;
};

// Where a message came from: the other device, or this device itself (a
// host's broadcast reaching its own local client).
struct Delivery {
    bool remote = false;
};

using Receiver = std::function<Verdict(NetObject& target, NetReader& parameters, const Delivery& from)>;

// Which stage the connection is in.
enum class NetPhase {
    Off,
    Waiting,     // host: listening, no player yet
    Connecting,  // client: connecting to the host, or waiting for its answer
    Playing,     // host and client matched
};

// Why the layer stopped, or refused, or could not start.
enum class NetFailure {
    None,
    PortInUse,   // the host cannot listen on its port
    BadAddress,  // the address to join is not an IPv4 address
    TimedOut,    // no answer from the host in time
    GameFull,    // the host already has its player
    OtherGame,   // the host plays the other rule set
    Protocol,    // the peer kept sending malformed messages
    PeerLeft,    // the other device closed the connection
    PeerLost,    // the other device stopped answering
};

// The multiplayer layer: one host (a server with a local client of its own)
// and one client, over ENet on channel 0, reliable and ordered. Everything
// runs on the main thread inside pump(), which the engine calls once a frame.
class NetworkManager {
public:
    static constexpr int kChannel = 0;
    static constexpr double kSendInterval = 0.1;  // seconds between state updates
    static constexpr uint16_t kDefaultPort = 7777;
    static constexpr int kMaxStrikes = 8;  // malformed messages before a peer is dropped

    // Class set-up: the receivers per message id and the networked behaviour
    // names with their channels, registered once for the life of the process.
    static void registerCommand(uint32_t messageId, std::string name, Receiver receiver);
    static void registerBroadcast(uint32_t messageId, std::string name, Receiver receiver);
    static void registerBehaviour(std::string name, int channel);

    NetworkManager(Log& log, SceneHost& scenes);
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    // The game both devices must play: its networked behaviour and the scene
    // that holds it. The host loads the scene once its player has joined;
    // the client loads no other scene.
    void setGame(std::string behaviour, std::string scene);
    // The clock the deadlines of the connection are kept by (connecting,
    // the handshake, the hello, a silent device): the system's steady clock
    // unless a test hands in one of its own. It must outlive the manager.
    void setRealClock(const RealClock& clock) { real_ = &clock; }

    // Starts the server and the host's local client on `port` (0: any free
    // port). False, with failure() set, when the port cannot be used.
    bool startHost(uint16_t port);
    // Connects to a host. False, with failure() set, for an address that is
    // not an IPv4 address.
    bool startClient(const std::string& address, uint16_t port);

    void stopClient();
    void stopHost();
    void stopServer();
    void disconnectAll();
    // Stops host, server and client and forgets every connection.
    void shutdown();

    bool activeClient() const;  // a client runs on this device (the host has its own)
    bool activeHost() const;    // this device runs the server
    bool isHost() const { return activeHost(); }
    // A connection to the other device is open or being opened.
    bool live() const;

    NetPhase phase() const { return phase_; }
    NetFailure failure() const { return failure_; }
    uint16_t port() const { return port_; }              // the port listened on or joined
    const std::string& address() const { return address_; }  // the address joined

    // Networked objects of the loaded scene. On the host each gets the next
    // net id; on the client the host's first state names it.
    void add(NetObject& object);
    void remove(NetObject& object);

    // Hands a finished message over: a host command from a client to the
    // host, a host broadcast from the host to every device, its own included.
    // A message that is not finished or too long is logged and dropped.
    void sendCommand(NetWriter& message);
    void sendBroadcast(NetWriter& message);

    // Receives and handles what arrived, sends the state updates that are
    // due (`now` is the game's time, which paces them), and reports a lost
    // peer by destroying the networked objects.
    void pump(double now);

private:
    struct Transport;
    struct PeerState;
    struct Events;  // what the host and the client do with each ENet event

    void pumpHost(double real, bool paused);
    void pumpClient(double real, bool paused);
    void settlePending(double real);
    void expireHandshakes(double real);
    void reportTallies(double real);
    void receive(PeerState& from, std::span<const uint8_t> packet);
    Verdict dispatch(const Frame& frame, PeerState* from);
    Verdict onHello(PeerState& from, NetReader& r);
    Verdict onLoadScene(NetReader& r);
    Verdict onReady(PeerState& from);
    Verdict onSpawn(NetReader& r);
    Verdict onUpdate(NetReader& r);
    Verdict onGameMessage(uint16_t type, NetReader& r, const Delivery& from);
    void strike(PeerState& peer, const std::string& why);
    void sendTo(PeerState& peer, const NetWriter& message);
    void sendSpawn(NetObject& o);  // its first state, once the client is ready
    void sendUpdates();
    void lose(NetFailure why);
    void reportLoss();
    NetObject* object(uint32_t netId) const;

    Log& log_;
    SceneHost& scenes_;
    std::unique_ptr<Transport> transport_;
    std::string behaviour_, scene_;
    NetPhase phase_ = NetPhase::Off;
    NetFailure failure_ = NetFailure::None;
    uint16_t port_ = 0;
    std::string address_;
    bool localClient_ = false;
    std::vector<NetObject*> objects_;
    uint32_t nextNetId_ = 1;
    const RealClock* real_ = &SteadyClock::instance();
    double now_ = 0.0, lastSend_ = -1.0;  // game time
    double deadline_ = 0.0;               // real time: the client's connect deadline
    double lastPump_ = 0.0;               // real time
    bool lost_ = false;  // the peer went away during this pump
};

}  // namespace orb
