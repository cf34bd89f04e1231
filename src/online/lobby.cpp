#include "online/lobby.h"

#include <charconv>

#include "engine/engine.h"
#include "online/link.h"

namespace orb::online {

namespace {

constexpr const char* kStatus = "lobbyStatus";
constexpr const char* kForm = "lobbyForm";
constexpr const char* kHostPort = "hostPort";
constexpr const char* kJoinAddress = "joinAddress";
constexpr const char* kJoinPort = "joinPort";

}  // namespace

Lobby* findLobby(Scene* scene) {
    if (!scene) return nullptr;
    for (Behaviour* b : scene->behaviours())
        if (auto* l = dynamic_cast<Lobby*>(b)) return l;
    return nullptr;
}

const char* lobbySceneOf(const Profile& game) { return game.classic() ? "Lobby" : "Lobby Infinity"; }

std::optional<uint16_t> parsePort(const std::string& text) {
    unsigned v = 0;
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || at != end || v < 1 || v > 65535) return std::nullopt;
    return static_cast<uint16_t>(v);
}

void Lobby::awake() {
    bind("hostGame", [this] { hostFromFields(); });
    bind("joinGame", [this] { joinFromFields(); });
    setStatus(status());
}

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

std::optional<uint16_t> Lobby::portOf(const std::string& text) {
    auto port = parsePort(text);
    if (!port) error_ = "Not a port: \"" + text + "\" (a number from 1 to 65535).";
    return port;
}

void Lobby::hostFromFields() {
    error_.clear();
    NetworkManager& net = engine().net();
    auto port = portOf(field(kHostPort));
    if (port) {
        setUpClass(game_);
        net.setGame(std::string(game_.name), std::string(game_.sceneName));
        net.startHost(*port);
    }
    setStatus(status());
}

void Lobby::joinFromFields() {
    error_.clear();
    NetworkManager& net = engine().net();
    auto port = portOf(field(kJoinPort));
    if (port) {
        setUpClass(game_);
        net.setGame(std::string(game_.name), std::string(game_.sceneName));
        net.startClient(field(kJoinAddress), *port);
    }
    setStatus(status());
}

void Lobby::host(const std::string& port) {
    setField(kHostPort, port);
    hostFromFields();
}

void Lobby::join(const std::string& address, const std::string& port) {
    setField(kJoinAddress, address);
    setField(kJoinPort, port);
    joinFromFields();
}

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
        case NetFailure::BadAddress: return "Not an address to join: \"" + field(kJoinAddress) + "\" (e.g. 127.0.0.1).";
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
    if (net.phase() == NetPhase::Off && net.failure() != NetFailure::None)
        if (Object* form = engine().scene()->find(kForm)) form->setActive(true);
}

void Lobby::onDestroy() {
    // Leaving the lobby for anything but the game ends the connection.
    if (engine().net().phase() != NetPhase::Playing) engine().net().shutdown();
}

}  // namespace orb::online
