#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "board/position.h"
#include "engine/engine.h"
#include "online/link.h"
#include "online/lobby.h"
#include "shell/game_scene.h"
#include "shell/lobby_scene.h"
#include "shell/mode_controller.h"
#include "view/looks.h"

namespace orb::test {

// Two devices in one process, each with its own engine, matched through
// their lobbies over ENet on loopback: the host listens on a port the system
// chooses, so parallel runs never collide.
class Pair {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    // The port the client joins, given the host's: the host's own by
    // default, or one in between (a relay).
    using Route = std::function<uint16_t(uint16_t hostPort)>;

    explicit Pair(const Profile& game, uint64_t hostSeed = 1, uint64_t clientSeed = 2, const Route& route = {})
        : host_(EngineOptions{hostSeed, true, false, {}}), client_(EngineOptions{clientSeed, true, false, {}}) {
        for (Engine* e : {&host_, &client_}) {
            registerGameScenes(*e);
            registerLobbyScenes(*e);
            e->loadScene(online::lobbySceneOf(game));
        }
        online::setUpClass(game);
        host_.net().setGame(std::string(game.name), std::string(game.sceneName));
        if (!host_.net().startHost(0)) throw std::runtime_error("cannot host");
        const uint16_t port = route ? route(host_.net().port()) : host_.net().port();
        lobby(client_).join("127.0.0.1", std::to_string(port));
        if (!until([&] { return ready(host_) && ready(client_); }, 60.0)) {
            std::string why = "the devices did not meet";
            for (Engine* e : {&host_, &client_}) {
                why += e == &host_ ? "\nhost:" : "\nclient:";
                for (const auto& l : e->log().lines()) why += "\n  " + l.text;
            }
            throw std::runtime_error(why);
        }
    }

    Engine& host() { return host_; }
    Engine& client() { return client_; }
    Controller& h() { return controller(host_); }
    Controller& c() { return controller(client_); }

    static online::Lobby& lobby(Engine& e) {
        if (online::Lobby* l = online::findLobby(e.scene())) return *l;
        throw std::runtime_error("no lobby");
    }
    static ModeController* game(Engine& e) {
        if (!e.scene()) return nullptr;
        for (Behaviour* b : e.scene()->behaviours())
            if (auto* mc = dynamic_cast<ModeController*>(b)) return mc;
        return nullptr;
    }
    static Controller& controller(Engine& e) {
        ModeController* mc = game(e);
        if (!mc) throw std::runtime_error("no game");
        return mc->state();
    }
    static bool ready(Engine& e) {
        ModeController* mc = game(e);
        return mc && mc->state().teamset == 1;
    }

    // One frame on each device.
    void frame() {
        host_.frame(kFrame);
        client_.frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A fixture step on both devices alike: the piece (its key) onto a cell.
    void place(const std::string& key, int row, int col) {
        for (Engine* e : {&host_, &client_}) {
            Controller& c = controller(*e);
            Position::Edit board(c.position, c.engine.log());
            for (const PieceId& id : c.position.registry().declared())
                if (pieceKey(c.profile, id) == key) {
                    board.set(id, 1, row, col);
                    placePivot(c.scene, c.position, id, row, col);
                }
        }
    }
    // Frames of one device only: the other is silent meanwhile.
    void framesOf(Engine& e, int n) {
        for (int i = 0; i < n; ++i) e.frame(kFrame);
    }
    // A click of one device alone.
    void tapOn(Engine& e, const std::string& name, bool both = true) {
        Object* o = e.scene()->find(name);
        if (!o) throw std::runtime_error("no object " + name);
        e.input().setRayOverride(rayFacing(*o, e.meshes()));
        e.input().setPointerButton(0, true);
        both ? frame() : framesOf(e, 1);
        e.input().setPointerButton(0, false);
        both ? frame() : framesOf(e, 1);
        e.input().setRayOverride(std::nullopt);
    }
    void tap(Engine& e, const std::string& name) { tapOn(e, name); }
    // The device that plays this side (1 white, 2 black).
    Engine& side(int code) { return h().whoami == code ? host_ : client_; }

    // Runs frames until the condition holds; false after `seconds` of real time.
    bool until(const std::function<bool()>& done, double seconds = 60.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    Engine host_, client_;
};

}  // namespace orb::test
