#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace orb::test {

struct Outcome {
    int status;
    std::string output;  // standard output and standard error together
};

// Runs a shell command line, its standard error with its output.
inline Outcome runShell(const std::string& line) {
    const std::string command = line + " 2>&1";
    Outcome run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
