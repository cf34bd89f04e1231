#pragma once

#include <functional>

namespace orb {

// What the app shell asks of the multiplayer layer when the player leaves an
// online game. The online layer fills these in while it has a network
// manager; unset, the shell has nothing to stop.
struct NetworkHooks {
    enum class Step {
        StopClient,
        StopHost,
        StopServer,
        DisconnectAll,   // every connection of the server side
        DestroyManager,  // the scene object that carries the network manager
    };
    // Whether a network manager exists now.
    std::function<bool()> hasManager;
    // Runs one step on the current network manager.
    std::function<void(Step)> run;
    // The layer's global shutdown: stops the manager's host (server and local
    // client) and forgets the manager; nothing when there is none.
    std::function<void()> shutdown;

    bool managerExists() const { return hasManager && run && hasManager(); }
};

}  // namespace orb
