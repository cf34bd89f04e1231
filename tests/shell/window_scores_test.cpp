// The wins the window shows reach the score file, in a score folder of the
// test's own, whatever befalls the game that won them: another process
// holding the file's lock while the game is killed, or while it ends; a file
// system that refuses hard links; and the leaderboard screen says while a
// win waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "support/picture.h"
#include "support/process.h"
#include "support/run.h"
#include "support/score_lock.h"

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

// The next game, started once the lock is free: it stores what waits.
void nextGameStores(const Scratch& home, const std::string& expect) {
    const fs::path folder = home.dir() / "orbchess";
    std::ofstream(home.path("next.orb")) << "wait 0.2\n";
    Process next(gameArgs(home.path("next.orb")), gameEnv(home));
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
    std::ofstream script(home.path("win.orb"));
    for (const char* l : kWin) script << l << "\n";
    script << "wait 1\n";
    script.close();
    std::vector<std::string> env = gameEnv(home);
    // The stand-in comes before the sanitizers' runtime, where there is one.
    env.back() = "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0";
    env.push_back(std::string("LD_PRELOAD=") + ORB_NO_LINK);
    Process game(gameArgs(home.path("win.orb")), env);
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

}  // namespace
}  // namespace orb::test
