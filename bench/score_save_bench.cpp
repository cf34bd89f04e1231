#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/games.h"
#include "engine/log.h"
#include "engine/score_file.h"
#include "support/score_read.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

// Wins saved: the games service's reports of a higher score on a score file
// of four boards (in the temporary directory, on its disk: the flushes to
// the disk are most of the cost), each timed until the score worker has it
// on the disk; the frame's own part is the hand-over. With `locked`, another
// holder of the lock keeps every save from the file, so each win goes to the
// journal; every 32 wins it lets the lock go, untimed, and the next save
// stores them.
// Until the score worker has the win on the disk: polled without sleeping,
// so that the figure is the disk's and the hand-over's, not a poll's.
void stored(GamesService& games) {
    for (games.pump(0); games.storing(); games.pump(0)) std::this_thread::yield();
}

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
        if (!test::scoresRead(games)) state.SkipWithError("the score file is not read");
        // A description of its own: its lock keeps the service's out.
        const int other = locked ? ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644) : -1;
        if (other >= 0) ::flock(other, LOCK_EX);
        int n = 0;
        for (auto _ : state) {
            games.reportScore(++score, "orbchess.infinity.computer", {});
            stored(games);
            if (other >= 0 && ++n % 32 == 0) {
                state.PauseTiming();
                ::flock(other, LOCK_UN);
                games.reportScore(++score, "orbchess.infinity.computer", {});
                stored(games);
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

// The start's read and merge of a score file of `range(1)` journal lines (of
// journal files long gone) beside `range(0)` journal files, half of them
// held by the file already and half new: a million lines beside thousands
// of files, to set against the same file beside none and the same files
// beside a file of no such lines. Each start gets the folder afresh, untimed.
void startBesideJournals(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("orb-bench-start-" + std::to_string(::getpid()));
    const fs::path file = dir / "scores";
    auto id = [](uint64_t n) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(n * 0x9E3779B97F4A7C15ull));
        return std::string(hex);
    };
    std::string content = "orbchess scores 1\norbchess.infinity.computer 40\n";
    for (int64_t i = 0; i < state.range(1); ++i) content += "~wins." + id(static_cast<uint64_t>(i)) + " 1\n";
    const std::string wins = "orbchess wins 1\norbchess.infinity.computer 1\n";
    const int journals = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file, std::ios::binary) << content;
        for (int j = 0; j < journals; ++j)
            std::ofstream(file.string() + ".wins." + id(j % 2 == 0 ? static_cast<uint64_t>(j) : 2000000 + static_cast<uint64_t>(j)))
                << wins;
        state.ResumeTiming();
        benchmark::DoNotOptimize(scorefile::load(file, std::vector<std::string>{"orbchess.infinity.computer"}));
    }
    fs::remove_all(dir);
}
BENCHMARK(startBesideJournals)
    ->Args({0, 1000000})
    ->Args({4000, 1000000})
    ->Args({4000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
}  // namespace orb
