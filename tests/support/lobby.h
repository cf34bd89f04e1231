#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

#include "support/pair.h"

namespace orb::test {

// A device of its own in a lobby: an engine with the game's scenes.
struct LobbyDevice {
    Engine engine{EngineOptions{1, true, false, {}}};
    explicit LobbyDevice(const char* lobby) {
        registerGameScenes(engine);
        registerLobbyScenes(engine);
        engine.loadScene(lobby);
    }
    online::Lobby& lobby() { return Pair::lobby(engine); }
    std::string status() { return engine.scene()->find("lobbyStatus")->ui->text; }
    void frame() { engine.frame(1.0 / 60.0); }
};

// Runs a frame of each device until `done` holds; false after `seconds` of real time.
inline bool pumpAll(std::initializer_list<LobbyDevice*> devices, const std::function<bool()>& done,
                    double seconds = 60.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        for (LobbyDevice* d : devices) d->frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace orb::test
