#include <cerrno>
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
#include "shell/game_scene.h"

namespace {

void usage(std::ostream& out) {
    out << "usage: orbchess [--mode CONTROLLER] [--screenshot FILE [--frames N]] [--size WxH]\n"
           "       orbchess --headless [--seed N] [--script FILE]\n"
           "controllers: singleInfinity aloneInfinity singlePlayer aloneClassic infinityOnline gamestart\n";
}

// Reads the script for the headless driver, or says why it cannot.
std::optional<std::string> openScript(const std::string& path, std::ifstream& in) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "cannot read the script " + path + ": it is a directory";
    in.open(path);
    if (!in) return "cannot read the script " + path + ": " + std::strerror(errno);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::optional<uint64_t> seed;
    std::optional<std::string> script;
    std::string mode = "aloneInfinity";
    orb::WindowOptions window;

    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto fail = [&](const std::string& why) {
            std::cerr << "orbchess: " << why << "\n";
            usage(std::cerr);
            return 2;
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
        } else if (a == "--screenshot") {
            window.screenshot = value();
            if (!window.screenshot) return fail("--screenshot needs a file");
        } else if (a == "--frames") {
            auto v = value();
            auto n = v ? orb::parseWhole(*v, 1, orb::Driver::kMaxFrames) : std::nullopt;
            if (!n) return fail("--frames needs a whole number from 1 to " + std::to_string(orb::Driver::kMaxFrames));
            window.screenshotFrames = static_cast<int>(*n);
        } else if (a == "--size") {
            auto v = value();
            size_t x = v ? v->find('x') : std::string::npos;
            auto w = x != std::string::npos ? orb::parseWhole(v->substr(0, x), 320, 8192) : std::nullopt;
            auto h = x != std::string::npos ? orb::parseWhole(v->substr(x + 1), 240, 8192) : std::nullopt;
            if (!w || !h) return fail("--size needs WxH from 320x240 to 8192x8192, e.g. 1280x800");
            window.width = static_cast<int>(*w);
            window.height = static_cast<int>(*h);
        } else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else {
            return fail("unknown option " + a);
        }
    }

    if (script && !headless) {
        std::cerr << "orbchess: --script runs only with --headless\n";
        usage(std::cerr);
        return 2;
    }

    orb::EngineOptions options;
    options.seed = seed;
    options.headless = headless;
    options.echoLog = !headless;
    // Headless runs keep their scores in memory, away from the player's own.
    if (!headless) options.scoreFile = orb::defaultScoreFile();
    orb::Engine engine(options);
    orb::registerGameScenes(engine);

    if (headless) {
        orb::Driver driver(engine, std::cout);
        if (!script) return driver.run(std::cin);
        std::ifstream in;
        if (auto why = openScript(*script, in)) {
            std::cerr << "orbchess: " << *why << "\n";
            return 2;
        }
        int status = driver.run(in);
        if (in.bad()) {
            std::cerr << "orbchess: reading the script " << *script << " failed\n";
            return 2;
        }
        return status;
    }

    engine.loadScene(std::string(orb::findProfile(mode)->sceneName));
    return orb::runWindow(engine, window);
}
