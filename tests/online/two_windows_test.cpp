// Two game windows on one machine, one hosting and one joining 127.0.0.1,
// each playing its script and saving pictures of the game as it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <stb/stb_image.h>

#include "online/games.h"
#include "support/ports.h"
#include "support/process.h"
#include "support/scratch.h"

namespace orb {
namespace {

using test::Process;

// The mean brightness and the number of coarse colours of a picture, or nothing.
struct Look {
    double brightness = 0;
    size_t colours = 0;
};
std::optional<Look> look(const std::string& png) {
    int w = 0, h = 0, n = 0;
    unsigned char* p = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!p) return std::nullopt;
    Look l;
    std::set<int> colours;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* c = p + 3 * i;
        l.brightness += (c[0] + c[1] + c[2]) / 3.0;
        colours.insert((c[0] / 32) << 6 | (c[1] / 32) << 3 | (c[2] / 32));
    }
    stbi_image_free(p);
    l.brightness /= w * h;
    l.colours = colours.size();
    return l;
}

TEST(TwoWindows, OneHostsOneJoinsAndTheyPlay) {
    const test::Scratch scratch("orb_two_windows");
    const std::string port = test::freePort();
    const auto moves = test::wholeGame(profiles::gamestart);
    // Seed 1: the host plays black. Each device moves on its own turn and waits for the other's move.
    auto script = [&](const std::string& who, const std::string& opening, const std::string& ending) {
        const int side = who == "host" ? 2 : 1;
        std::ostringstream s;
        s << "scene Lobby\n" << opening << "\nuntil teamset 1 60\nshot " << scratch.path(who + "_start.png") << "\n";
        for (size_t k = 0; k < 4; ++k) {
            const auto& m = moves[k];
            if (m.side == side)
                s << "until MoonTurn " << k << " 60\nuntil WorldTurn " << k << " 60\nuntil thisturn " << m.side
                  << " 60\ntap " << m.piece << "\ntap " << m.cell << "\n";
            s << "until MoonTurn " << k + 1 << " 60\nuntil WorldTurn " << k + 1 << " 60\n";
        }
        s << "wait 0.5\nshot " << scratch.path(who + "_played.png") << "\n" << ending;
        return s.str();
    };
    // The client leaves first; the host, which reads its script as the test
    // writes it, stays until it shows the disconnect.
    const std::string clientScript = scratch.path("client_window.orb");
    std::ofstream(clientScript) << script("client", "join 127.0.0.1 " + port, "get whoami\n");
    const std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0"};
    Process host({"--seed", "1", "--script", "/dev/stdin", "--size", "640x480"}, env, Process::Input::Piped);
    Process client({"--script", clientScript, "--size", "640x480"}, env);
    host.say(script("host", "host " + port, ""));
    host.setQuestion("label whosturn", "whosturn");
    ASSERT_TRUE(test::keepGoingUntil({&host, &client},
                                     [&] { return host.answer.find("Disconnected") != std::string::npos; }, 300))
        << "awaited the disconnect text on the host\nhost:\n" << host.output << "\nclient:\n" << client.output;
    ASSERT_EQ(client.finish(60), 0) << client.output;
    host.say("shot " + scratch.path("host_left.png") + "\n");
    ASSERT_EQ(host.finish(300), 0) << host.output;
    EXPECT_NE(host.answer.find("whosturn active \"Player \n Disconnected\" 1 0 0 1"), std::string::npos) << host.output;

    for (const char* shot : {"host_start", "client_start", "host_played", "client_played", "host_left"}) {
        auto l = look(scratch.path(std::string(shot) + ".png"));
        ASSERT_TRUE(l) << shot;
        EXPECT_GE(l->colours, 6u) << shot;  // the ball with its cells and pieces
    }
}

}  // namespace
}  // namespace orb
