#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/driver.h"
#include "board/profile.h"
#include "engine/engine.h"
#include "engine/gl/window.h"
#include "shell/game_scene.h"

namespace {

void usage(std::ostream& out) {
    out << "usage: orbchess [--mode CONTROLLER] [--screenshot FILE] [--frames N] [--size WxH] [--msaa N] [--stats]\n"
           "       orbchess --headless [--seed N] [--script FILE]\n"
           "controllers: singleInfinity aloneInfinity singlePlayer aloneClassic infinityOnline gamestart\n";
}

std::optional<long> number(const std::string& s) {
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        if (used == s.size()) return v;
    } catch (...) {
    }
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
            auto n = v ? number(*v) : std::nullopt;
            if (!n || *n < 0) return fail("--seed needs a whole number");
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
            auto n = v ? number(*v) : std::nullopt;
            if (!n || *n < 1) return fail("--frames needs a positive number");
            window.frames = static_cast<int>(*n);
        } else if (a == "--size") {
            auto v = value();
            size_t x = v ? v->find('x') : std::string::npos;
            auto w = x != std::string::npos ? number(v->substr(0, x)) : std::nullopt;
            auto h = x != std::string::npos ? number(v->substr(x + 1)) : std::nullopt;
            if (!w || !h || *w < 320 || *h < 240 || *w > 8192 || *h > 8192) return fail("--size needs WxH, e.g. 1280x800");
            window.width = static_cast<int>(*w);
            window.height = static_cast<int>(*h);
        } else if (a == "--msaa") {
            auto v = value();
            auto n = v ? number(*v) : std::nullopt;
            if (!n || *n < 0 || *n > 16) return fail("--msaa needs a number of samples from 0 to 16");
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
        if (script) {
            std::ifstream in(*script);
            if (!in) {
                std::cerr << "orbchess: cannot read " << *script << "\n";
                return 2;
            }
            return driver.run(in);
        }
        return driver.run(std::cin);
    }

    engine.loadScene(std::string(orb::findProfile(mode)->sceneName));
    return orb::runWindow(engine, window);
}
