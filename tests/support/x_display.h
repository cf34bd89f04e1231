#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/process.h"
#include "support/run.h"

extern char** environ;

namespace orb::test {

// A virtual X screen of a test's own (Xvfb, which picks a free display
// number), with xdotool to move and press the real pointer on it: the
// game's window then gets the events a player's mouse sends, not the
// driver's. The server goes with the object.
class XDisplay {
public:
    XDisplay(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The read end goes first: it may itself be descriptor 3.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);  // where the server writes its number
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // -noreset: a server resets when its last client leaves, and drops
        // the clients it is taking then; the test's own xdotool calls come
        // and go while a game connects.
        std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The number, and a line's end, once the server takes clients.
        std::string number;
        for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30); pid_ > 0;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{fds[0], POLLIN, 0};
            char c = 0;
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 || ::read(fds[0], &c, 1) != 1) break;
            if (c == '\n') {
                name_ = ":" + number;
                break;
            }
            number += c;
        }
        close(fds[0]);
    }
    ~XDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":N", or empty when the server did not start (Xvfb is in Debian's xvfb).
    const std::string& name() const { return name_; }

    // Runs xdotool (Debian's xdotool) on this screen; its output, errors included.
    Outcome xdotool(const std::string& args) const { return runShell("DISPLAY=" + name_ + " xdotool " + args); }

    // The id of the game's window once it is mapped; empty after `seconds`,
    // or as soon as the game has ended (its output read to the end: the
    // game's `report()` then says why).
    std::string gameWindow(Process& game, double seconds) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            const Outcome found = xdotool("search --onlyvisible --name '^orbchess$'");
            if (found.status == 0 && !found.output.empty()) return found.output.substr(0, found.output.find('\n'));
            if (game.exited()) {
                game.readToEnd(10);
                return {};
            }
            game.readFor(100);
        }
        return {};
    }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace orb::test
