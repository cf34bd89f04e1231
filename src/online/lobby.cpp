/*
 * Turns the text typed into a lobby's form into calls that start a host or a client, and the
 * network layer's phase and failure back into the line the player reads. The buttons and the calls
 * that are given values take one path: fields are read and parsed, and the network is touched only
 * when they are valid. A refused value leaves its message in error_, which status() puts before
 * anything the network says until the next attempt clears it. update() rewrites the status line on
 * each call.
 */
#include "online/lobby.h"

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>

#include "engine/engine.h"
#include "engine/numbers.h"
#include "online/link.h"

namespace orb::online {

namespace {

constexpr const char* kStatus = "lobbyStatus";
constexpr const char* kForm = "lobbyForm";
constexpr const char* kHostPort = "hostPort";
constexpr const char* kJoinAddress = "joinAddress";
constexpr const char* kJoinPort = "joinPort";

std::string notAnAddress(const std::string& text) {
    return "Not an address to join: \"" + text + "\" (e.g. 127.0.0.1).";
}

}  // namespace

Lobby* findLobby(Scene* scene) {
    if (!scene) return nullptr;
    for (Behaviour* b : scene->behaviours())
        if (auto* l = dynamic_cast<Lobby*>(b)) return l;
    return nullptr;
}

const char* lobbySceneOf(const Profile& game) { return game.classic() ? "Lobby" : "Lobby Infinity"; }

std::optional<uint16_t> parsePort(std::string_view text, std::string* refusal) {
    auto v = parseWhole(text, 1, 65535);
    if (!v) {
        if (refusal) *refusal = "Not a port: \"" + std::string(text) + "\" (a number from 1 to 65535).";
        return std::nullopt;
    }
    return static_cast<uint16_t>(*v);
}

std::optional<std::string> parseJoinAddress(std::string_view text, std::string* refusal) {
    const std::string address(text);
    // The two excluded values are all zeros and all ones in binary, so comparing them with the
    // network-order s_addr needs no byte swap.
    in_addr v4{};
    // What the network layer can connect to: a host's own IPv4 address, not
    // "any" or the broadcast address.
    if (address == "localhost" ||
        (inet_pton(AF_INET, address.c_str(), &v4) == 1 && v4.s_addr != INADDR_ANY && v4.s_addr != INADDR_BROADCAST))
        return address;
    // Every IPv6 text holds at least two colons ("::" the shortest).
    const bool ipv6 = (!address.empty() && address.front() == '[') || std::count(address.begin(), address.end(), ':') > 1;
    if (refusal)
        *refusal = ipv6 ? "Cannot join \"" + address +
                              "\", an IPv6 address: only IPv4 addresses (e.g. 127.0.0.1) and localhost can be joined."
                        : notAnAddress(address);
    return std::nullopt;
}

std::optional<JoinTarget> parseJoinTarget(std::string_view text, std::string* refusal) {
    // An IPv6 address holds colons of its own: it is refused whole, not split.
    const size_t colons = static_cast<size_t>(std::count(text.begin(), text.end(), ':'));
    const bool hasPort = colons == 1 && text.front() != '[';
    const size_t colon = hasPort ? text.find(':') : std::string_view::npos;
    // Without a port `colon` is npos, and substr then takes the whole text.
    auto address = parseJoinAddress(text.substr(0, colon), refusal);
    if (!address) return std::nullopt;
    JoinTarget target{*address, NetworkManager::kDefaultPort};
    if (hasPort) {
        auto port = parsePort(text.substr(colon + 1), refusal);
        if (!port) return std::nullopt;
        target.port = *port;
    }
    return target;
}

void Lobby::awake() {
    bind("hostGame", [this] { hostFromFields(); });
    bind("joinGame", [this] { joinFromFields(); });
}

void Lobby::start() {
    // Back in the lobby after a game (the other device left, or the way
    // back from its end), the form offers the port that game used.
    if (const uint16_t port = engine().net().port(); port != 0)
        for (const char* f : {kHostPort, kJoinPort}) setField(f, std::to_string(port));
    setStatus(status());
}

// An object that is missing or has no ui reads as empty text, just like an empty field; setField
// and setStatus do nothing in that case.
std::string Lobby::field(const char* name) const {
    const Object* o = engine().scene() ? engine().scene()->find(name) : nullptr;
    return o && o->ui ? o->ui->text : std::string();
}

void Lobby::setField(const char* name, const std::string& text) {
    Object* o = engine().scene() ? engine().scene()->find(name) : nullptr;
    if (o && o->ui) o->ui->text = text;
}

void Lobby::setStatus(const std::string& text) {
    Object* o = engine().scene() ? engine().scene()->find(kStatus) : nullptr;
    if (o && o->ui) o->ui->text = text;
}

void Lobby::hideForm() {
    if (Object* o = engine().scene() ? engine().scene()->find(kForm) : nullptr) o->setActive(false);
}

void Lobby::showForm() {
    if (Object* o = engine().scene() ? engine().scene()->find(kForm) : nullptr) o->setActive(true);
}

// The receivers and the game's name go to the layer before startHost, so they are in place when a
// player connects. Only a malformed port lands in error_; one already in use is reported through
// net.failure().
void Lobby::hostFromFields() {
    error_.clear();
    NetworkManager& net = engine().net();
    if (auto port = parsePort(field(kHostPort), &error_)) {
        setUpClass(game_);
        net.setGame(std::string(game_.name), std::string(game_.sceneName));
        net.startHost(*port);
    } else {
        showForm();  // so that the value can be put right
    }
    setStatus(status());
}

void Lobby::joinFromFields() {
    error_.clear();
    NetworkManager& net = engine().net();
    auto address = parseJoinAddress(field(kJoinAddress), &error_);
    // The port is parsed only once the address has passed, so error_ keeps the message of the
    // first bad value and the second cannot overwrite it.
    auto port = address ? parsePort(field(kJoinPort), &error_) : std::nullopt;
    if (address && port) {
        setUpClass(game_);
        net.setGame(std::string(game_.name), std::string(game_.sceneName));
        net.startClient(*address, *port);
    } else {
        showForm();
    }
    setStatus(status());
}

void Lobby::host(const std::string& port) {
    setField(kHostPort, port);
    hostFromFields();
}

// The values travel through the fields, so the form shows what was tried and status() can quote
// the address from it on BadAddress. In a scene without the address field, the address reads back
// empty and is refused.
void Lobby::join(const std::string& address, const std::string& port) {
    setField(kJoinAddress, address);
    setField(kJoinPort, port);
    joinFromFields();
}

// Sources in order: error_, then the phase, then, once the phase is Off, the last failure. Off
// without a failure falls through both switches to the invitation at the end.
std::string Lobby::status() const {
    if (!error_.empty()) return error_;
    const NetworkManager& net = engine().net();
    const std::string port = std::to_string(net.port());
    const std::string where = net.address() + ":" + port;
    switch (net.phase()) {
        case NetPhase::Waiting: return "Waiting for a player on port " + port + "...";
        case NetPhase::Connecting: return "Connecting to " + where + "...";
        case NetPhase::Playing: return "Starting the game...";
        case NetPhase::Off: break;
    }
    switch (net.failure()) {
        case NetFailure::None: break;
        case NetFailure::PortInUse: return "Cannot host on port " + port + ": it is in use.";
        case NetFailure::BadAddress: return notAnAddress(field(kJoinAddress));
        case NetFailure::TimedOut: return "Timed out: no answer from " + where + ".";
        case NetFailure::GameFull: return "Refused: that game already has its two players.";
        case NetFailure::OtherGame: return "Refused: the host plays the other rule set.";
        case NetFailure::Protocol: return "Refused: the other device broke the rules of the connection.";
        case NetFailure::PeerLeft: return "The other device closed the connection.";
        case NetFailure::PeerLost: return "The connection to the other device was lost.";
    }
    return "Host a game, or join one.";
}

void Lobby::update() {
    setStatus(status());
    // After a failure the form is back, so the player can try again.
    const NetworkManager& net = engine().net();
    // The condition holds for as long as the failure stands, so a form hidden by hideForm() comes
    // back too.
    if (net.phase() == NetPhase::Off && net.failure() != NetFailure::None) showForm();
}

// In the Playing phase the connection is kept, because it must outlive this script for the game
// scene to use it.
void Lobby::onDestroy() {
    // Leaving the lobby for anything but the game ends the connection.
    if (engine().net().phase() != NetPhase::Playing) engine().net().shutdown();
}

}  // namespace orb::online
