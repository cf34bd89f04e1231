#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/games.h"
#include "engine/log.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// One win saved: the games service's report of a higher score, which writes
// the score file of four boards (in the temporary directory, on its disk:
// the flushes to the disk are most of the cost).
void saveAWin(benchmark::State& state) {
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
        for (auto _ : state) games.reportScore(++score, "orbchess.infinity.computer", {});
    }
    fs::remove_all(dir);
}
// Wall time: the flushes wait for the disk, not for the processor.
BENCHMARK(saveAWin)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace orb
