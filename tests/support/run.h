#pragma once

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orb::test {

struct Outcome {
    int status;
    std::string output;  // standard output and standard error together
};

// Runs a shell command line, its standard error with its output. The shell
// leads a process group of its own, and whatever it started that is still
// in the group when it ends (a game's forked child, say) is killed then.
inline Outcome runShell(const std::string& line) {
    Outcome run{-1, {}};
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string shell = "/bin/sh", dashC = "-c", command = line;
    char* argv[] = {shell.data(), dashC.data(), command.data(), nullptr};
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, shell.c_str(), &actions, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (started) {
        char buffer[512];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;)
            if (n > 0) run.output.append(buffer, static_cast<size_t>(n));
            else if (errno != EINTR) break;
        // The shell seen ended without reaping it, so that its group's number
        // stays its own until the rest of the group is gone.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
        ::kill(-pid, SIGKILL);
        int status = 0;
        if (waitpid(pid, &status, 0) == pid) run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(fds[0]);
    return run;
}

// Runs the game (by default the one built here) with the given arguments, on
// the offscreen video driver unless told otherwise. Under AddressSanitizer
// the leak check is off for the game: the GL driver is unloaded before it
// runs, so the driver's own allocations show up as leaks with no module to
// suppress them by. `sanitizer` adds AddressSanitizer options of the run's own.
inline Outcome runGame(const std::string& args, const std::string& video = "offscreen",
                       const std::string& audio = "dummy", const std::string& sanitizer = "",
                       const std::string& game = ORB_EXE) {
    return runShell("ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0" + sanitizer + " SDL_VIDEODRIVER=" + video +
                    " SDL_AUDIODRIVER=" + audio + " '" + game + "' " + args);
}

}  // namespace orb::test
