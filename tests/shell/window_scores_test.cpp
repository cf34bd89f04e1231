// The wins the window shows reach the score file, in a score folder of the
// test's own, whatever befalls the game that won them: another process
// holding the file's lock while the game is killed, or while it ends; a file
// system that refuses hard links; and the leaderboard screen says while a
// win waits.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/picture.h"
#include "support/process.h"
#include "support/run.h"
#include "support/score_lock.h"
#include "support/stats.h"

namespace orb::test {
namespace {

namespace fs = std::filesystem;

const std::string kBoard = "orbchess.infinity.computer";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The files in `dir` whose names hold `part`.
std::vector<fs::path> named(const fs::path& dir, const std::string& part) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    return out;
}

// A game against the computer in the window, its scores under `home`
// (XDG_DATA_HOME): signed in, then the black king taken.
const char* const kWin[] = {"wait 1.5",        "clear",          "place whiteking 6 13", "place blackking 6 11",
                            "place whiterook1 6 12", "tap white_rook1", "tap black_king"};

std::vector<std::string> gameArgs(const std::string& script) {
    return {"--mode", "singleInfinity", "--script", script, "--size", "640x480"};
}
std::vector<std::string> gameEnv(const Scratch& home) {
    return {"XDG_DATA_HOME=" + home.dir().string(), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
            "ASAN_OPTIONS=detect_leaks=0"};
}

// The script "win.orb": a win, then `after`.
void writeWin(const Scratch& home, const char* after = "wait 1\n") {
    std::ofstream script(home.path("win.orb"));
    for (const char* l : kWin) script << l << "\n";
    script << after;
}

// The game's environment with a stand-in loaded first; it comes before the
// sanitizers' runtime, where there is one.
std::vector<std::string> preloaded(const Scratch& home, const char* standIn) {
    std::vector<std::string> env = gameEnv(home);
    env.back() = "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0";
    env.push_back(std::string("LD_PRELOAD=") + standIn);
    return env;
}

// The next game, started once the lock is free: it stores what waits.
void nextGameStores(const Scratch& home, const std::string& expect) {
    const fs::path folder = home.dir() / "orbchess";
    // It plays on, a little at a time, until its start's read has stored
    // the journal's wins, and then goes.
    Process next(gameArgs("/dev/stdin"), gameEnv(home), Process::Input::Piped);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool stored = false;
    while (!stored && std::chrono::steady_clock::now() < end && next.send("wait 0.1"))
        stored = next.waitFor("stored the wins of 1 journal file(s)", 0.5);
    EXPECT_TRUE(stored) << next.output;
    EXPECT_EQ(next.finish(120), 0) << next.output;
    EXPECT_EQ(slurp(folder / "scores").rfind(expect, 0), 0u) << slurp(folder / "scores");
    EXPECT_TRUE(named(folder, ".wins.").empty()) << "the journal is removed once stored";
}

// A win that met another process's lock is on the disk before anything
// waits: the game killed right after it, or ending while the lock is held
// past its wait, leaves it in the journal, and the next game stores it.
TEST(WindowScores, AWinThatMetAHeldLockIsStoredByTheNextGame) {
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed right after the win" : "its exit met the lock held past it");
        Scratch home("orb_scores_lock");
        const fs::path folder = home.dir() / "orbchess";
        fs::create_directories(folder);
        LockHolder other(folder / "scores");
        ASSERT_TRUE(other.held());
        std::ofstream script(home.path("win.orb"));
        for (const char* l : kWin) script << l << "\n";
        script << (killed ? "wait 600\n" : "wait 1\n");
        script.close();
        Process game(gameArgs(home.path("win.orb")), gameEnv(home));
        ASSERT_TRUE(game.waitFor("is locked by another game", 120)) << game.output;
        if (killed) {
            game.kill();
        } else {
            EXPECT_EQ(game.finish(120), 0) << game.output;
            EXPECT_NE(game.output.find("these wins are not stored yet (another game holds the lock"), std::string::npos)
                << game.output;
        }
        EXPECT_EQ(named(folder, ".wins.").size(), 1u);
        EXPECT_FALSE(fs::exists(folder / "scores"));
        EXPECT_EQ(other.release(), 0);
        nextGameStores(home, "orbchess scores 1\n" + kBoard + " 1\n");
    }
}

// Where link() is refused (a stand-in loaded ahead of the C library), a
// damaged file is kept aside as a copy of its own, byte for byte, and the
// win is stored.
TEST(WindowScores, WithoutHardLinksADamagedFileIsCopiedAsideAndTheWinStored) {
    Scratch home("orb_scores_no_link");
    const fs::path folder = home.dir() / "orbchess";
    fs::create_directories(folder);
    const std::string damaged = "orbchess scores 1\n" + kBoard + " 5\nboard.x lots\n";
    std::ofstream(folder / "scores", std::ios::binary) << damaged;
    writeWin(home);
    Process game(gameArgs(home.path("win.orb")), preloaded(home, ORB_NO_LINK));
    EXPECT_EQ(game.finish(120), 0) << game.output;
    EXPECT_NE(game.output.find("no_link: link() refused"), std::string::npos) << game.output;
    EXPECT_EQ(slurp(folder / "scores").rfind("orbchess scores 1\n" + kBoard + " 6\n", 0), 0u) << slurp(folder / "scores");
    const std::vector<fs::path> asides = named(folder, ".damaged-");
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(slurp(asides[0]), damaged);
    struct stat st {};
    ASSERT_EQ(::stat(asides[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u) << "a copy, not a second name";
    EXPECT_TRUE(named(folder, ".tmp.").empty());
}

// The leaderboard screen counts a win that waits for another game's lock
// and says so in one line, which goes once the win is stored. The script
// comes line by line, so that the lock is let go between the pictures.
TEST(WindowScores, TheLeaderboardSaysWhileAWinWaits) {
    Scratch home("orb_scores_waiting");
    const fs::path folder = home.dir() / "orbchess";
    fs::create_directories(folder);
    LockHolder other(folder / "scores");
    ASSERT_TRUE(other.held());
    std::vector<std::string> args = gameArgs("/dev/stdin");
    args.back() = "960x600";
    Process game(args, gameEnv(home), Process::Input::Piped);
    for (const char* l : kWin) ASSERT_TRUE(game.send(l));
    game.send("wait 7");  // the leaderboard screen opens 6 s after the win
    game.send("shot " + home.path("waiting.png"));
    game.send("wait 0.5");
    game.send("shot " + home.path("waiting_later.png"));
    game.send("get gameIsOver");
    ASSERT_TRUE(game.waitFor("gameIsOver true", 120)) << game.output;
    EXPECT_EQ(other.release(), 0);
    game.send("wait 2.5");  // the next try, every 2 s, finds the lock free
    game.send("shot " + home.path("stored.png"));
    game.endInput();
    EXPECT_EQ(game.finish(120), 0) << game.output;
    EXPECT_NE(game.output.find("is free again: the wins kept are saved"), std::string::npos) << game.output;
    EXPECT_EQ(slurp(folder / "scores").rfind("orbchess scores 1\n" + kBoard + " 1\n", 0), 0u);
    // The picture changes when the line goes, and not while it stays.
    const Picture waiting = loadPicture(home.path("waiting.png")), later = loadPicture(home.path("waiting_later.png")),
                  stored = loadPicture(home.path("stored.png"));
    ASSERT_TRUE(waiting.loaded() && later.loaded() && stored.loaded());
    EXPECT_LT(waiting.difference(later, 0, 0, 1, 1), 0.05);
    EXPECT_GT(stored.difference(later, 0, 0, 1, 1), 0.2);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Asks the game to end with `sig` and waits for its end, which is to be
// clean: the seconds it took.
double endsAfterSignal(Process& game, int sig) {
    const auto asked = std::chrono::steady_clock::now();
    game.terminate(sig);
    EXPECT_EQ(game.finish(120), 0) << game.output;
    const double took = secondsSince(asked);
    std::cout << "[   TIME   ] from the signal to the end: " << took << " s\n";
    return took;
}

// The file's text without the lines that name the journal files it has
// added.
std::string withoutJournalLines(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line))
        if (!line.starts_with("~wins.")) out += line + "\n";
    return out;
}

// A score file that no game wrote and that has no end, or none in reach (a
// sparse file of 100 GiB, a link to /proc/self/pagemap): the read stops at
// its bound, and the game plays its win through in about the time it takes
// with an ordinary file. The sparse file is kept whole aside and the win
// stored; where nothing can be written beside the file, the win stays in
// memory and the log says so.
TEST(WindowScores, AFileWithoutEndHoldsNoGameUp) {
    struct Case {
        const char* name;
        bool (*make)(const fs::path& file);
    };
    const Case cases[] = {
        {"an ordinary file", [](const fs::path& file) {
             std::ofstream(file) << "orbchess scores 1\n";
             return true;
         }},
        {"a sparse file of 100 GiB", [](const fs::path& file) {
             const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
             const bool made = fd >= 0 && ::ftruncate(fd, off_t{100} << 30) == 0;
             if (fd >= 0) ::close(fd);
             return made;
         }},
        {"a link to /proc/self/pagemap", [](const fs::path& file) {
             fs::create_symlink("/proc/self/pagemap", file);
             return true;
         }},
    };
    double ordinary = 0;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Scratch home("orb_scores_endless");
        const fs::path folder = home.dir() / "orbchess";
        fs::create_directories(folder);
        if (!t.make(folder / "scores")) {
            std::cout << "[ SKIPPED  ] " << t.name << ": cannot be made here\n";
            continue;
        }
        writeWin(home);
        const auto start = std::chrono::steady_clock::now();
        Process game(gameArgs(home.path("win.orb")), gameEnv(home));
        EXPECT_EQ(game.finish(300), 0) << game.output;
        const double took = secondsSince(start);
        std::cout << "[   TIME   ] " << t.name << ": " << took << " s\n";
        const std::string name = t.name;
        if (name == "an ordinary file") {
            ordinary = took;
        } else {
            // Unbounded, the sparse file took a minute more and the link forever.
            EXPECT_LT(took, ordinary + 30) << "the ordinary file took " << ordinary << " s";
        }
        if (name == "a sparse file of 100 GiB") {
            EXPECT_NE(game.output.find("damaged"), std::string::npos) << game.output;
            // On a slow build the win may have gone by the journal: the file
            // then names it until a later save finds the journal gone.
            EXPECT_EQ(withoutJournalLines(slurp(folder / "scores")), "orbchess scores 1\n" + kBoard + " 1\n");
            const std::vector<fs::path> asides = named(folder, ".damaged-");
            ASSERT_EQ(asides.size(), 1u);
            EXPECT_EQ(fs::file_size(asides[0]), uintmax_t{100} << 30);
        } else if (name == "a link to /proc/self/pagemap") {
            EXPECT_NE(game.output.find("1 win is only in memory"), std::string::npos) << game.output;
            EXPECT_EQ(named(folder, "").size(), 1u) << "the link alone";
        } else {
            EXPECT_EQ(slurp(folder / "scores"), "orbchess scores 1\n" + kBoard + " 1\n");
        }
    }
}

// A score file of `size` bytes: the game's board at 5, then other boards'
// lines ("z0000000 1" and on).
std::string longScores(size_t size) {
    std::string content = "orbchess scores 1\n" + kBoard + " 5\n";
    char line[16];
    for (int i = 0; content.size() < size; ++i) {
        std::snprintf(line, sizeof line, "z%07d 1\n", i);
        content += line;
    }
    return content;
}

// A score file on a disk so slow that its read would outlast the test: the
// game signs in and plays at once, a win during the read goes beside the
// file, and asked to end (SIGTERM, SIGINT) while the read runs the game ends
// at once, leaving the file as it was; the next game stores the win once.
TEST(WindowScores, AGameAskedToEndDuringTheStartsReadEndsAtOnceAndKeepsItsWin) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        Scratch home("orb_scores_slow");
        const fs::path folder = home.dir() / "orbchess";
        fs::create_directories(folder);
        // 8 MiB, each 16 KiB of it read in 100 ms: far longer than the test.
        const std::string content = longScores(size_t{8} << 20);
        std::ofstream(folder / "scores", std::ios::binary) << content;
        writeWin(home, "wait 600\n");
        Process game(gameArgs(home.path("win.orb")), preloaded(home, ORB_SLOW_READ));
        ASSERT_TRUE(game.waitFor("is being read: the wins are kept beside it", 120)) << game.output;
        EXPECT_NE(game.output.find("slow_read: the score file reads slowly"), std::string::npos);
        // The read alone would go on for half a minute more at least.
        EXPECT_LT(endsAfterSignal(game, sig), 15.0) << game.output;
        EXPECT_NE(game.output.find("the score file was still being read: these wins are kept beside it"),
                  std::string::npos)
            << game.output;
        EXPECT_TRUE(slurp(folder / "scores") == content) << "the file is left as it was";
        EXPECT_EQ(named(folder, ".wins.").size(), 1u);
        nextGameStores(home, "orbchess scores 1\n" + kBoard + " 6\nz0000000 1\n");
    }
}

// A score file of 2 MiB on a disk of about 160 KiB a second (a stand-in
// loaded first), so that each read of it lasts some 13 s, beside a win an
// earlier game left in the journal: the game's start stores it, or, with
// another game holding the lock, keeps it there. A game that starts like
// that, and the game's win after it.
struct SlowDisk {
    Scratch home{"orb_scores_slow_disk"};
    fs::path folder = home.dir() / "orbchess";
    std::unique_ptr<LockHolder> other;
    std::unique_ptr<Process> game;
    explicit SlowDisk(bool held, const std::vector<std::string>& more = {}) {
        fs::create_directories(folder);
        std::ofstream(folder / "scores", std::ios::binary) << longScores(size_t{2} << 20);
        std::ofstream(folder / "scores.wins.00000000000000e1") << "orbchess wins 1\n" << kBoard << " 1\n";
        if (held) other = std::make_unique<LockHolder>(folder / "scores");
        std::vector<std::string> args = gameArgs("/dev/stdin");
        args.insert(args.end(), more.begin(), more.end());
        game = std::make_unique<Process>(args, preloaded(home, ORB_SLOW_READ), Process::Input::Piped);
    }
    // The start's read done (it has stored the earlier win, or met the lock
    // held), then the win.
    bool win() {
        // It plays on, a little at a time, until then.
        const char* read = other ? "is locked by another game" : "stored the wins of 1 journal file(s)";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        bool done = false;
        while (!done && std::chrono::steady_clock::now() < end && game->send("wait 0.1")) done = game->waitFor(read, 0.5);
        if (!done) return false;
        for (const char* l : kWin)
            if (!game->send(l)) return false;
        return true;
    }
    bool holds(int64_t score) const {
        return slurp(folder / "scores").rfind("orbchess scores 1\n" + kBoard + " " + std::to_string(score) + "\n", 0) == 0;
    }
};

// Through a win on that slow disk and the tries after it, no frame after
// the first waits for the disk, with the lock free and with it held until
// the win is beside the file; and the file holds both wins while the game
// runs. A frame that read the file took 6.7 s to 13 s: the bound, a
// second, stands far under any read of it and leaves room for a loaded
// machine's scheduling (the frames themselves draw in tens of
// milliseconds, as the figures printed show; their budget is --stats').
TEST(WindowScores, ASlowDiskHoldsNoFrameUpThroughAWinAndItsRetries) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the lock held until the win is beside the file" : "the lock free");
        SlowDisk disk(held, {"--stats"});
        Process& game = *disk.game;
        ASSERT_TRUE(disk.win()) << game.output;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        bool stored = false;
        while (!stored && std::chrono::steady_clock::now() < end && game.send("wait 0.1")) {
            game.readFor(100);
            if (disk.other && named(disk.folder, ".wins.").size() >= 2) disk.other.reset();  // the win beside it
            stored = disk.holds(7);
        }
        EXPECT_TRUE(stored) << slurp(disk.folder / "scores").substr(0, 80) << game.output;
        EXPECT_EQ(game.finish(300), 0) << game.output;
        const double worst = figure(game.output, "max_ms"), usual = figure(game.output, "p95_ms");
        std::cout << "[   TIME   ] frames: 95th percentile " << usual << " ms, worst " << worst << " ms\n";
        ASSERT_GT(worst, 0) << game.output;
        EXPECT_LT(worst, 1000.0);
    }
}

// SIGTERM while a save reads that slow disk: the game ends within a few
// seconds, and the next game counts the win.
TEST(WindowScores, AGameAskedToEndDuringASlowSaveEndsSoonAndKeepsItsWin) {
    SlowDisk disk(false);
    Process& game = *disk.game;
    ASSERT_TRUE(disk.win()) << game.output;
    // The game plays on until the win's save has begun to read the file:
    // the second read of it, after the start's.
    const std::string begins = "slow_read: a read of the score file begins";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    auto reads = [&] {
        size_t n = 0;
        for (size_t at = game.output.find(begins); at != std::string::npos; at = game.output.find(begins, at + 1)) ++n;
        return n;
    };
    while (reads() < 2 && std::chrono::steady_clock::now() < end && game.send("wait 0.1")) game.readFor(100);
    ASSERT_GE(reads(), 2u) << game.output;
    EXPECT_LT(endsAfterSignal(game, SIGTERM), 5.0) << game.output;
    nextGameStores(disk.home, "orbchess scores 1\n" + kBoard + " 7\nz0000000 1\n");
}

}  // namespace
}  // namespace orb::test
