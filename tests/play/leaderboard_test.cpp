/*
 * Wins games on simulated frame time and checks what reaches the games service: the reported
 * score, the log lines and how often the score screen opens. Win lets the sign-in finish before
 * win() is called, so the tests that use it only advance time and read the service. The later
 * tests drive GamesService directly on a scores file in a temporary directory, and open a second
 * service on that file to see what was stored. KeptEnvironment surrounds the tests that set
 * environment variables, because the whole process shares them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "play/endgame.h"
#include "support/game.h"
#include "support/score_read.h"

namespace orb {
namespace {

using test::Game;

// The environment variables a test sets, put back as they were when it ends,
// so that the tests after it in the same process meet the environment they
// were started with.
class KeptEnvironment {
public:
    // Copies each value into a string at once, since the pointer from getenv may not outlast a
    // later setenv. An unset variable is kept as nullopt, distinct from one set to an empty text.
    KeptEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // A variable that was unset before is removed again, not left as an empty text. The last
    // argument 1 makes setenv replace the value the test put there.
    ~KeptEnvironment() {
        for (const auto& [name, value] : kept_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    // A copy would put the environment back a second time, whenever the copy happened to end.
    KeptEnvironment(const KeptEnvironment&) = delete;
    KeptEnvironment& operator=(const KeptEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// A game won against the computer, with the games service answering after
// `latency` seconds of frame time.
struct Win {
    Game g{profiles::singleInfinity};
    // With a latency of 0.5 this runs 1.65 seconds: 1.1 to pass the request, 0.5 for the answer
    // and 0.05 to spare. Without signIn no frame time passes here, so the request has not been
    // made when the test goes on.
    explicit Win(double latency, bool signIn = true) {
        g.engine().games().setLatency(latency);
        if (!signIn) return;
        g.seconds(1.1 + latency + 0.05);  // the sign-in requested one second after the start
        EXPECT_TRUE(g.engine().games().signedIn());
    }
    void win() { test::win(g.c()); }
    // Gives -1 when the board has no entry, as at() would throw; a stored score can then be told
    // from none.
    int64_t score() { return g.engine().games().scores().count(boards::infinityComputerBoard)
                                 ? g.engine().games().scores().at(boards::infinityComputerBoard)
                                 : -1; }
};

TEST(Leaderboard, FirstWinReportsOneAndOpensTheScreenSixSecondsLater) {
    Win w(0.5);
    w.win();
    EXPECT_EQ(w.score(), 1);
    w.g.seconds(1.0);  // the load result arrives with no entry of the player
    EXPECT_TRUE(w.g.engine().log().contains("leaderboard load valid: true"));
    EXPECT_FALSE(w.g.engine().log().contains("leaderboard score:"));
    EXPECT_EQ(w.g.engine().games().overlayRequests(), 0);
    // Brings the time since the win to 6.1 seconds, just past the six at which the screen opens.
    w.g.seconds(5.1);
    EXPECT_EQ(w.g.engine().games().overlayRequests(), 1);
    EXPECT_TRUE(w.g.engine().games().overlayVisible());
    w.g.seconds(10.0);
    EXPECT_EQ(w.g.engine().games().overlayRequests(), 1);
}

TEST(Leaderboard, AKnownScoreGetsOneMoreAndTheScreenTwice) {
    Win w(0.5);
    // Stored before the win, so the load started by the win finds 5 and the report becomes 5 + 1 =
    // 6.
    w.g.engine().games().reportScore(5, boards::infinityComputerBoard, {});
    w.win();
    w.g.seconds(0.6);
    EXPECT_EQ(w.score(), 6);
    EXPECT_TRUE(w.g.engine().log().contains("leaderboard score: 5"));
    // The time since the win is now 0.6 + 5.5 = 6.1 seconds. The load result came at about 0.5, so
    // its own screen is not due before 6.5; the next step reaches 6.7.
    w.g.seconds(5.5);  // six seconds after the win
    EXPECT_EQ(w.g.engine().games().overlayRequests(), 1);
    w.g.seconds(0.6);  // six seconds after the result
    EXPECT_EQ(w.g.engine().games().overlayRequests(), 2);
}

TEST(Leaderboard, WithoutSignInTheLoadAnswersAtOnceAndNothingIsStored) {
    Win w(0.5, false);
    w.win();
    // Checked with no frame time after the win: the refusal does not wait for the latency.
    EXPECT_TRUE(w.g.engine().log().contains("leaderboard load valid: false"));
    EXPECT_EQ(w.score(), -1);
    w.g.seconds(6.1);
    EXPECT_EQ(w.g.engine().games().overlayRequests(), 1);
}

TEST(Leaderboard, TheUserIdIsNeverLogged) {
    // Declared before the game, so it is destroyed after it and the variable keeps the test's
    // value for the game's whole life.
    const KeptEnvironment kept{"USER"};
    setenv("USER", "secret-person", 1);
    Win w(0.1);
    w.g.engine().games().reportScore(3, boards::infinityComputerBoard, {});
    w.win();
    w.g.seconds(1.0);
    // Shows that a score line was logged at all; without it the next check would also pass on an
    // empty log.
    EXPECT_TRUE(w.g.engine().log().contains("leaderboard score: 3"));
    EXPECT_FALSE(w.g.engine().log().contains("secret-person"));
}

TEST(Leaderboard, PassAndPlayReportsNothingAndTheBoardsFollowTheController) {
    Game g(profiles::aloneInfinity);
    g.seconds(1.5);
    g.c().position.setAlive(Side::Black, false);
    g.seconds(2.0);
    EXPECT_TRUE(g.c().gameIsOver);
    EXPECT_TRUE(g.engine().games().scores().empty());
    // Longer than the six seconds after which a win against the computer opens the screen.
    g.seconds(8.0);
    EXPECT_EQ(g.engine().games().overlayRequests(), 0);
    EXPECT_STREQ(leaderboardOf(profiles::singlePlayer), boards::classicComputerBoard);
    EXPECT_STREQ(leaderboardOf(profiles::gamestart), boards::classicOnlineBoard);
    EXPECT_STREQ(leaderboardOf(profiles::infinityOnline), boards::infinityOnlineBoard);
}

// The process id in the directory name keeps test processes running side by side off each other's
// file. TearDown also works when nothing was written, as remove_all accepts a missing path.
struct ScoreFile : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("orbchess-test-" + std::to_string(getpid()));
    std::filesystem::path file = dir / "orbchess" / "scores";
    void TearDown() override { std::filesystem::remove_all(dir); }
    void signIn(GamesService& s) {
        s.setLatency(0);
        s.initialise();
        s.activate();
        s.signIn({});
        EXPECT_TRUE(test::scoresRead(s));
    }
};

TEST_F(ScoreFile, ScoresSurviveARestartAndKeepTheHighest) {
    Log log;
    {
        // The inner block ends this service before the second one opens the same file.
        GamesService s(log, file);
        signIn(s);
        s.reportScore(4, "board.a", {});
        // A lower score after 4 on the same board: the reopened file must still give 4.
        s.reportScore(2, "board.a", {});
        s.reportScore(1, "board.b", {});
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    GamesService again(log, file);
    signIn(again);
    EXPECT_EQ(again.scores().at("board.a"), 4);
    EXPECT_EQ(again.scores().at("board.b"), 1);
}

TEST_F(ScoreFile, ADamagedFileIsReportedAndReplaced) {
    // An ofstream does not create missing directories, so they are made first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "orbchess scores 1\nboard.a lots\n";
    Log log;
    GamesService s(log, file);
    signIn(s);
    EXPECT_TRUE(s.scores().empty());
    EXPECT_TRUE(log.contains("damaged"));
    s.reportScore(2, "board.a", {});
    // Here the first service is still alive when the second reads the file, so the store has to be
    // confirmed before that.
    EXPECT_TRUE(test::scoresStored(s));
    GamesService again(log, file);
    signIn(again);
    EXPECT_EQ(again.scores().at("board.a"), 2);
}

TEST(ScoreFileLocation, FollowsTheUsersDataDirectory) {
    const KeptEnvironment kept{"XDG_DATA_HOME", "HOME"};
    setenv("XDG_DATA_HOME", "/tmp/somewhere", 1);
    EXPECT_EQ(*defaultScoreFile(), std::filesystem::path("/tmp/somewhere/orbchess/scores"));
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(*defaultScoreFile(), std::filesystem::path("/home/player/.local/share/orbchess/scores"));
}

}  // namespace
}  // namespace orb
