#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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
           "--host and --join open the lobby of the online game hosting or joining at once (port 7777 unless given)\n"
           "a repeated option keeps its last value\n";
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

// Opens the lobby of the online game, as the menu does, and hosts or joins
// at once, so only its status line shows.
void startOnline(orb::Engine& engine, const orb::Profile& game, const Online& o) {
    orb::launchFromCommandLine(engine, game, orb::online::lobbySceneOf(game));
    orb::online::Lobby* lobby = orb::online::findLobby(engine.scene());
    if (!lobby) return;
    lobby->hideForm();
    if (o.host)
        lobby->host(std::to_string(o.port));
    else
        lobby->join(o.address, std::to_string(o.port));
}

// What the command line asks for.
struct Options {
    std::vector<std::string_view> given;  // the options named, each once
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<std::string> script;
    std::optional<std::string> mode;  // none: the title screen
    std::optional<Online> online;
    orb::WindowOptions window;
    bool help = false;
};

using Value = std::optional<std::string>;
using Refusal = std::optional<std::string>;  // why an option cannot be used, or nothing

// Whether an option takes the argument after it: never, always (none when it
// is the last), or when that argument is no option itself.
enum class Takes { Nothing, Next, NextUnlessOption };

// One row per option: its word, whether it takes a value, and its handler,
// which reads the value into the options or says why it cannot.
struct Option {
    std::string_view name;
    Takes takes;
    Refusal (*read)(Options& o, const Value& v);
};

Refusal readSeed(Options& o, const Value& v) {
    auto n = v ? orb::parseWhole(*v, 0, LLONG_MAX) : std::nullopt;
    if (!n) return "--seed needs a whole number from 0 to " + std::to_string(LLONG_MAX);
    o.seed = static_cast<uint64_t>(*n);
    return std::nullopt;
}

Refusal readMode(Options& o, const Value& v) {
    if (!v || !orb::findProfile(*v)) return std::string("--mode needs one of the controllers below");
    o.mode = *v;
    return std::nullopt;
}

Refusal readHost(Options& o, const Value& v) {
    o.online = Online{true, {}, orb::NetworkManager::kDefaultPort};
    if (!v) return std::nullopt;
    std::string refusal;
    auto port = orb::online::parsePort(*v, &refusal);
    if (!port) return "--host: " + refusal;
    o.online->port = *port;
    return std::nullopt;
}

Refusal readJoin(Options& o, const Value& v) {
    if (!v) return std::string("--join needs ADDRESS or ADDRESS:PORT, the port from 1 to 65535");
    std::string refusal;
    auto target = orb::online::parseJoinTarget(*v, &refusal);
    if (!target) return "--join: " + refusal;
    o.online = Online{false, target->address, target->port};
    return std::nullopt;
}

Refusal readFrames(Options& o, const Value& v) {
    auto n = v ? orb::parseWhole(*v, 1, orb::Driver::kMaxFrames) : std::nullopt;
    if (!n) return "--frames needs a whole number from 1 to " + std::to_string(orb::Driver::kMaxFrames);
    o.window.frames = static_cast<int>(*n);
    return std::nullopt;
}

Refusal readSize(Options& o, const Value& v) {
    size_t x = v ? v->find('x') : std::string::npos;
    const glm::ivec2 least = orb::kSmallestWindow;
    auto w = x != std::string::npos ? orb::parseWhole(v->substr(0, x), least.x, 8192) : std::nullopt;
    auto h = x != std::string::npos ? orb::parseWhole(v->substr(x + 1), least.y, 8192) : std::nullopt;
    if (!w || !h)
        return "--size needs WxH from " + std::to_string(least.x) + "x" + std::to_string(least.y) +
               " to 8192x8192, e.g. 1280x800";
    o.window.size = glm::ivec2(static_cast<int>(*w), static_cast<int>(*h));
    return std::nullopt;
}

Refusal readMsaa(Options& o, const Value& v) {
    auto n = v ? orb::parseWhole(*v, 0, 16) : std::nullopt;
    if (!n) return std::string("--msaa needs a number of samples from 0 to 16");
    o.window.multisample = static_cast<int>(*n);
    return std::nullopt;
}

Refusal readScript(Options& o, const Value& v) {
    if (!v) return std::string("--script needs a file");
    o.script = *v;
    return std::nullopt;
}

Refusal readScreenshot(Options& o, const Value& v) {
    if (!v || v->empty()) return std::string("--screenshot needs a file");
    o.window.screenshot = *v;
    return std::nullopt;
}

Refusal setHeadless(Options& o, const Value&) {
    o.headless = true;
    return std::nullopt;
}

Refusal setStats(Options& o, const Value&) {
    o.window.stats = true;
    return std::nullopt;
}

Refusal setHelp(Options& o, const Value&) {
    o.help = true;
    return std::nullopt;
}

constexpr Option kOptions[] = {
    {"--headless", Takes::Nothing, setHeadless},
    {"--seed", Takes::Next, readSeed},
    {"--script", Takes::Next, readScript},
    {"--mode", Takes::Next, readMode},
    {"--host", Takes::NextUnlessOption, readHost},
    {"--join", Takes::Next, readJoin},
    {"--screenshot", Takes::Next, readScreenshot},
    {"--frames", Takes::Next, readFrames},
    {"--size", Takes::Next, readSize},
    {"--msaa", Takes::Next, readMsaa},
    {"--stats", Takes::Nothing, setStats},
    {"--help", Takes::Nothing, setHelp},
    {"-h", Takes::Nothing, setHelp},
};

// Options that cannot act together: the second does nothing of what it asks
// beside the first, unless `unless` is given too.
struct Clash {
    std::string_view first, second;
    const char* why;
    std::array<std::string_view, 2> unless{};
};

constexpr const char* kNoWindow = "a headless run has no window";
constexpr Clash kClashes[] = {
    {"--headless", "--screenshot", kNoWindow},
    {"--headless", "--size", kNoWindow},
    {"--headless", "--msaa", kNoWindow},
    {"--headless", "--frames", kNoWindow},
    {"--headless", "--stats", kNoWindow},
    // The rule set of the lobby is all --mode does headless.
    {"--headless", "--mode", "a headless run starts what its script starts", {"--host", "--join"}},
    {"--script", "--frames", "the script decides when the window closes"},
    {"--script", "--screenshot", "the script decides what is saved (shot FILE)"},
    {"--host", "--join", "a game either hosts or joins"},
};

// The first pair of options given that cannot go together, as its message.
Refusal clash(const Options& o) {
    auto given = [&](std::string_view name) {
        return !name.empty() && std::find(o.given.begin(), o.given.end(), name) != o.given.end();
    };
    for (const Clash& c : kClashes)
        if (given(c.first) && given(c.second) && !given(c.unless[0]) && !given(c.unless[1]))
            return std::string(c.first) + " and " + std::string(c.second) + " cannot go together: " + c.why;
    return std::nullopt;
}

// Whether a screenshot can be saved at `path`, checked before the window
// opens, so that no run is wasted on it; why not, or nothing.
Refusal unwritable(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string cannot = "cannot save the screenshot " + path + ": ";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return cannot + "there is no folder " + folder.string();
    if (fs::is_directory(file, ec)) return cannot + "it is a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return cannot + folder.string() + ": " + std::strerror(errno);
    if (fs::exists(fs::symlink_status(file, ec))) {
        if (::access(file.c_str(), W_OK) != 0) return cannot + std::strerror(errno);
        return std::nullopt;
    }
    // A new file is made and removed again, so that whatever would refuse it
    // (a name too long, no inode left) is said now.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return cannot + std::strerror(errno);
    ::close(fd);
    ::unlink(file.c_str());
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();  // --stats times the first frame from here
    Options o;
    o.window.started = started;

    auto fail = [](const std::string& why) {
        std::cerr << "orbchess: " << why << "\n";
        usage(std::cerr);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const Option* option = nullptr;
        for (const Option& row : kOptions)
            if (row.name == a) option = &row;
        if (!option) return fail("unknown option " + a);
        Value v;
        const bool next = i + 1 < argc;
        if (next && (option->takes == Takes::Next || (option->takes == Takes::NextUnlessOption && argv[i + 1][0] != '-')))
            v = std::string(argv[++i]);
        if (auto why = option->read(o, v)) return fail(*why);
        if (o.help) {
            usage(std::cout);
            return 0;
        }
        if (std::find(o.given.begin(), o.given.end(), option->name) == o.given.end()) o.given.push_back(option->name);
    }
    if (auto why = clash(o)) return fail(*why);
    if (o.window.screenshot)
        if (auto why = unwritable(*o.window.screenshot)) {
            std::cerr << "orbchess: " << *why << "\n";
            return 2;
        }
    if (o.online) {
        if (!o.mode) o.mode = "infinityOnline";
        if (!orb::findProfile(*o.mode)->online()) return fail("--host and --join play infinityOnline or gamestart");
    }

    orb::EngineOptions options;
    options.seed = o.seed;
    options.headless = o.headless;
    options.echoLog = !o.headless;
    // Headless runs keep their scores in memory, away from the player's own.
    if (!o.headless) options.scoreFile = orb::defaultScoreFile();
    orb::Engine engine(options);
    orb::registerGameScenes(engine);
    orb::registerShellScenes(engine);
    orb::registerLobbyScenes(engine);
    if (o.online) startOnline(engine, *orb::findProfile(*o.mode), *o.online);
    // The scene the window opens with, unless the lobby is already loaded: a
    // game asked for opens as the menu would have launched it.
    auto firstScene = [&] {
        if (o.online) return;
        if (!o.mode) {
            engine.loadScene(orb::kTitleScene);
            return;
        }
        const orb::Profile& game = *orb::findProfile(*o.mode);
        orb::launchFromCommandLine(engine, game, std::string(game.sceneName));
    };

    // A script plays headless, or in the window when there is one.
    std::ifstream in;
    if (o.script)
        if (auto why = openScript(*o.script, in)) {
            std::cerr << "orbchess: " << *why << "\n";
            return 2;
        }
    auto play = [&](orb::Driver& driver) {
        int status = driver.run(o.script ? static_cast<std::istream&>(in) : std::cin);
        if (o.script && in.bad()) {
            std::cerr << "orbchess: reading the script " << *o.script << " failed\n";
            return 2;
        }
        return status;
    };
    if (o.headless) {
        orb::Driver driver(engine, std::cout);
        return play(driver);
    }
    if (o.script) {
        // The window opens as it would for the player; links pressed by the
        // script are recorded, not opened.
        engine.app().setLaunchEnabled(false);
        firstScene();
        return orb::runWindow(engine, o.window, [&](const orb::WindowControl& control) {
            orb::Driver driver(engine, std::cout);
            driver.setWindow({control.frame, control.shot, control.drawn});
            return play(driver);
        });
    }

    firstScene();
    return orb::runWindow(engine, o.window);
}
