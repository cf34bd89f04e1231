#pragma once

#include <optional>
#include <string>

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

    const Profile& game() const { return game_; }
    // The text the status line shows now.
    std::string status() const;

private:
    std::optional<uint16_t> portOf(const std::string& text);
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

// A port as typed: 1 to 65535.
std::optional<uint16_t> parsePort(const std::string& text);

}  // namespace orb::online
