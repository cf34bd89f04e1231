#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/profile.h"
#include "engine/behaviour.h"

namespace orb {
class Scene;
}

namespace orb::online {

// The scene script of a lobby ("Lobby", "Lobby Infinity"): one device hosts
// a game on a port, the other joins it by address and port; once the host
// has its player both load the online game scene of the lobby's rule set.
// The status line says what is happening.
class Lobby : public Behaviour {
public:
    static constexpr const char* kDefaultAddress = "127.0.0.1";

    explicit Lobby(const Profile& game) : game_(game) {}

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The buttons: host on the port in the port field, or join the address
    // and port in the join fields.
    void hostFromFields();
    void joinFromFields();
    // The same with the values given (the command line and the headless
    // driver); they go into the fields first.
    void host(const std::string& port);
    void join(const std::string& address, const std::string& port);
    // Hides the form, leaving the status line (the command line skips the form).
    void hideForm();
    // Why the last value given was refused (the status line's text), or empty.
    const std::string& refusal() const { return error_; }

    const Profile& game() const { return game_; }
    // The text the status line shows now.
    std::string status() const;

private:
    void showForm();
    void setStatus(const std::string& text);
    std::string field(const char* name) const;
    void setField(const char* name, const std::string& text);

    const Profile& game_;
    std::string error_;  // a bad value typed into the form
};

// The lobby of a loaded scene, or null.
Lobby* findLobby(Scene* scene);

// The lobby that leads to the game of this online controller.
const char* lobbySceneOf(const Profile& game);

// Ports and addresses as a player types them, read the same way by the
// command line, the lobby's form and the headless driver. On refusal
// `refusal` (when given) holds the message all three show.

// A port: digits only (no sign, no spaces), 1 to 65535.
std::optional<uint16_t> parsePort(std::string_view text, std::string* refusal = nullptr);
// An address to join: an IPv4 address ("127.0.0.1") or "localhost". An IPv6
// address is refused with a message that says only these can be joined.
std::optional<std::string> parseJoinAddress(std::string_view text, std::string* refusal = nullptr);
// "ADDRESS" or "ADDRESS:PORT" (the command line's --join), the port 7777
// when not given.
struct JoinTarget {
    std::string address;
    uint16_t port = 0;
};
std::optional<JoinTarget> parseJoinTarget(std::string_view text, std::string* refusal = nullptr);

}  // namespace orb::online
