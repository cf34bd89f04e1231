#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/driver.h"
#include "board/profile.h"
#include "engine/engine.h"
#include "engine/gl/window.h"
#include "engine/numbers.h"
#include "online/lobby.h"
#include "shell/game_scene.h"
#include "shell/lobby_scene.h"
#include "shell/menu_scene.h"

namespace {

void usage(std::ostream& out) {
    out << "usage: orbchess [--mode CONTROLLER] [--screenshot FILE] [--frames N] [--size WxH] [--msaa N] [--stats]\n"
           "       orbchess [--mode infinityOnline|gamestart] --host [PORT] | --join ADDRESS[:PORT]\n"
           "       orbchess --headless [--seed N] [--script FILE]\n"
           "       orbchess --script FILE [--seed N] [--size WxH]   (the script plays in the window)\n"
           "controllers: singleInfinity aloneInfinity singlePlayer aloneClassic infinityOnline gamestart\n"
           "--host and --join open the lobby of the online game hosting or joining at once (port 7777 unless given)\n";
}

// Reads the script for the headless driver, or says why it cannot.
std::optional<std::string> openScript(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "cannot read the script " + path + ": it is a directory";
    in.open(path);
    if (!in) return "cannot read the script " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

// What the command line asks of the lobby: host on a port, or join an address.
struct Online {
    bool host = false;
    std::string address;
    uint16_t port = orb::NetworkManager::kDefaultPort;
};

// Opens the lobby of the online game and hosts or joins at once, so only its
// status line shows.
void startOnline(orb::Engine& engine, const orb::Profile& game, const Online& o) {
    engine.loadScene(orb::online::lobbySceneOf(game));
    orb::online::Lobby* lobby = orb::online::findLobby(engine.scene());
    if (!lobby) return;
    lobby->hideForm();
    if (o.host)
        lobby->host(std::to_string(o.port));
    else
        lobby->join(o.address, std::to_string(o.port));
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();  // --stats times the first frame from here
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<std::string> script;
    std::optional<std::string> mode;  // none: the title screen
    std::optional<Online> online;
    orb::WindowOptions window;
    window.started = started;

    auto fail = [](const std::string& why) {
        std::cerr << "orbchess: " << why << "\n";
        usage(std::cerr);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--seed") {
            auto v = value();
            auto n = v ? orb::parseWhole(*v, 0, LLONG_MAX) : std::nullopt;
            if (!n) return fail("--seed needs a whole number from 0 to " + std::to_string(LLONG_MAX));
            seed = static_cast<uint64_t>(*n);
        } else if (a == "--script") {
            script = value();
            if (!script) return fail("--script needs a file");
        } else if (a == "--mode") {
            auto v = value();
            if (!v || !orb::findProfile(*v)) return fail("--mode needs one of the controllers below");
            mode = *v;
        } else if (a == "--host") {
            online = Online{true, {}, orb::NetworkManager::kDefaultPort};
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                std::string refusal;
                auto port = orb::online::parsePort(argv[++i], &refusal);
                if (!port) return fail("--host: " + refusal);
                online->port = *port;
            }
        } else if (a == "--join") {
            auto v = value();
            if (!v) return fail("--join needs ADDRESS or ADDRESS:PORT, the port from 1 to 65535");
            std::string refusal;
            auto target = orb::online::parseJoinTarget(*v, &refusal);
            if (!target) return fail("--join: " + refusal);
            online = Online{false, target->address, target->port};
        } else if (a == "--screenshot") {
            window.screenshot = value();
            if (!window.screenshot) return fail("--screenshot needs a file");
        } else if (a == "--frames") {
            auto v = value();
            auto n = v ? orb::parseWhole(*v, 1, orb::Driver::kMaxFrames) : std::nullopt;
            if (!n) return fail("--frames needs a whole number from 1 to " + std::to_string(orb::Driver::kMaxFrames));
            window.frames = static_cast<int>(*n);
        } else if (a == "--size") {
            auto v = value();
            size_t x = v ? v->find('x') : std::string::npos;
            auto w = x != std::string::npos ? orb::parseWhole(v->substr(0, x), 320, 8192) : std::nullopt;
            auto h = x != std::string::npos ? orb::parseWhole(v->substr(x + 1), 240, 8192) : std::nullopt;
            if (!w || !h) return fail("--size needs WxH from 320x240 to 8192x8192, e.g. 1280x800");
            window.width = static_cast<int>(*w);
            window.height = static_cast<int>(*h);
        } else if (a == "--msaa") {
            auto v = value();
            auto n = v ? orb::parseWhole(*v, 0, 16) : std::nullopt;
            if (!n) return fail("--msaa needs a number of samples from 0 to 16");
            window.multisample = static_cast<int>(*n);
        } else if (a == "--stats") {
            window.stats = true;
        } else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else {
            return fail("unknown option " + a);
        }
    }

    if (online) {
        if (!mode) mode = "infinityOnline";
        if (!orb::findProfile(*mode)->online()) return fail("--host and --join play infinityOnline or gamestart");
    }

    orb::EngineOptions options;
    options.seed = seed;
    options.headless = headless;
    options.echoLog = !headless;
    // Headless runs keep their scores in memory, away from the player's own.
    if (!headless) options.scoreFile = orb::defaultScoreFile();
    orb::Engine engine(options);
    orb::registerGameScenes(engine);
    orb::registerShellScenes(engine);
    orb::registerLobbyScenes(engine);
    if (online) startOnline(engine, *orb::findProfile(*mode), *online);
    // The scene the window opens with, unless the lobby is already loaded.
    auto firstScene = [&] {
        if (!online) engine.loadScene(mode ? std::string(orb::findProfile(*mode)->sceneName) : orb::kTitleScene);
    };

    // A script plays headless, or in the window when there is one.
    std::ifstream in;
    if (script)
        if (auto why = openScript(*script, in)) {
            std::cerr << "orbchess: " << *why << "\n";
            return 2;
        }
    auto play = [&](orb::Driver& driver) {
        int status = driver.run(script ? static_cast<std::istream&>(in) : std::cin);
        if (script && in.bad()) {
            std::cerr << "orbchess: reading the script " << *script << " failed\n";
            return 2;
        }
        return status;
    };
    if (headless) {
        orb::Driver driver(engine, std::cout);
        return play(driver);
    }
    if (script) {
        // The window opens as it would for the player; links pressed by the
        // script are recorded, not opened.
        engine.app().setLaunchEnabled(false);
        firstScene();
        return orb::runWindow(engine, window, [&](const orb::WindowControl& control) {
            orb::Driver driver(engine, std::cout);
            driver.setWindow({control.frame, control.shot});
            return play(driver);
        });
    }

    firstScene();
    return orb::runWindow(engine, window);
}
