#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/games.h"
#include "engine/log.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// Wins saved: the games service's reports of a higher score on a score file
// of four boards (in the temporary directory, on its disk: the flushes to
// the disk are most of the cost). With `locked`, another holder of the lock
// keeps every save from the file, so each win goes to the journal; every
// 32 wins it lets the lock go, untimed, and the next save stores them.
void saveWins(benchmark::State& state, bool locked) {
    const fs::path dir = fs::temp_directory_path() / ("orb-bench-scores-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "scores";
    std::ofstream(file) << "orbchess scores 1\n"
                           "orbchess.classic.computer 12\n"
                           "orbchess.classic.online 3\n"
                           "orbchess.infinity.computer 40\n"
                           "orbchess.infinity.online 7\n";
    Log log;
    int64_t score = 40;
    {
        GamesService games(log, file);
        games.setLatency(0);
        games.initialise();
        games.activate();
        games.signIn({});
        games.pump(0);
        // A description of its own: its lock keeps the service's out.
        const int other = locked ? ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644) : -1;
        if (other >= 0) ::flock(other, LOCK_EX);
        int n = 0;
        for (auto _ : state) {
            games.reportScore(++score, "orbchess.infinity.computer", {});
            if (other >= 0 && ++n % 32 == 0) {
                state.PauseTiming();
                ::flock(other, LOCK_UN);
                games.reportScore(++score, "orbchess.infinity.computer", {});
                ::flock(other, LOCK_EX);
                state.ResumeTiming();
            }
        }
        if (other >= 0) ::close(other);
    }
    fs::remove_all(dir);
}

void saveAWin(benchmark::State& state) { saveWins(state, false); }
void saveAWinWhileLocked(benchmark::State& state) { saveWins(state, true); }

// Wall time: the flushes wait for the disk, not for the processor.
BENCHMARK(saveAWin)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(saveAWinWhileLocked)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace orb
