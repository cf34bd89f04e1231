// The score store under the faults of a real machine, continued: games
// killed at random, folders that cannot be written or reached, two names of
// one file, files of any size, a win during the start's read, thousands of
// journal files, a lock that is a link, a full disk with the lock held.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/false_warnings.h"
#include "engine/games.h"
#include "engine/log.h"
#include "engine/score_file.h"
#include "support/game.h"
#include "support/score_lock.h"
#include "support/score_read.h"
#include "support/score_store.h"

namespace orb {
namespace {

namespace fs = std::filesystem;
using namespace scoretest;

// In a child process: a game on `file` that wins on `board` again and again,
// at random moments of `seed`, saying on `say` when a report begins ('b')
// and when it has returned ('w'), until it is killed.
[[noreturn]] void winAgainAndAgain(const fs::path& file, const std::string& board, unsigned seed, int say) {
    std::mt19937 pause(seed);
    Log log;
    auto s = signedIn(log, file);
    for (double now = 0;; now += 0.5) {
        if (::write(say, "b", 1) != 1) _exit(1);
        s->reportScore(s->score(board).value_or(0) + 1, board, {});
        // Shown once the worker has it on the disk, stored or beside the file.
        if (!test::scoresStored(*s, now)) _exit(1);
        if (::write(say, "w", 1) != 1) _exit(1);
        s->pump(now);  // the tries of the wins waiting
        ::usleep(pause() % 8000);
    }
}

// Another process that takes the file's lock for up to 20 ms, then leaves
// it free for up to 10, at random moments of `seed`, until it is killed.
pid_t lockNowAndThen(const fs::path& file, unsigned seed) {
    const pid_t other = ::fork();
    if (other != 0) return other;
    std::mt19937 mine(seed);
    const int fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    for (;;) {
        ::flock(fd, LOCK_EX);
        ::usleep(mine() % 20000);
        ::flock(fd, LOCK_UN);
        ::usleep(mine() % 10000);
    }
}

// Three games share one file, each winning again and again while another
// process takes the lock now and then; each is killed at random moments and
// started again, over many rounds, and the last ones are killed with wins
// waiting in the journal. The next game finds exactly the wins they showed,
// none twice: a win is shown once its report has returned; one whose game
// was killed in the middle of its report may be stored or not. Each run of
// a game wins on a board of its own, so that each is counted apart.
TEST(ScoreStore, GamesKilledAtRandomLoseNoShownWinAndCountNoneTwice) {
    Dir d;
    const fs::path file = d.root / "scores";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    struct Run {
        int64_t shown = 0;
        bool unsure = false;  // killed in the middle of a report
    };
    std::map<std::string, Run> runs;
    struct Game {
        pid_t pid = -1;
        int fd = -1;
        std::string board;
        char last = 0;  // what it said last: 'b' a report begun, 'w' one returned
    };
    auto start = [&](Game& g) {
        int p[2];
        ASSERT_EQ(::pipe2(p, O_CLOEXEC), 0);
        g.board = "board." + std::to_string(runs.size());
        runs[g.board];
        const unsigned mine = random();
        g.pid = ::fork();
        if (g.pid == 0) {
            ::close(p[0]);
            winAgainAndAgain(file, g.board, mine, p[1]);
        }
        ::close(p[1]);
        g.fd = p[0];
        g.last = 0;
    };
    // Reads what the game said, waiting for a win shown when `untilShown`.
    auto hear = [&](Game& g, bool untilShown) {
        char buf[4096];
        for (;;) {
            pollfd p{g.fd, POLLIN, 0};
            if (::poll(&p, 1, untilShown ? 20000 : 0) != 1) return !untilShown;
            const ssize_t n = ::read(g.fd, buf, sizeof buf);
            if (n <= 0) return !untilShown;
            bool sawWin = false;
            for (ssize_t i = 0; i < n; ++i) {
                runs[g.board].shown += buf[i] == 'w';
                sawWin = sawWin || buf[i] == 'w';
                g.last = buf[i];
            }
            if (!untilShown || sawWin) return true;
        }
    };
    auto stop = [&](Game& g) {
        ::kill(g.pid, SIGKILL);
        ::waitpid(g.pid, nullptr, 0);
        hear(g, false);
        runs[g.board].unsure = g.last == 'b';
        ::close(g.fd);
    };
    const pid_t other = lockNowAndThen(file, random());
    Game games[3];
    for (Game& g : games) start(g);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int kills = 0;
    for (; kills < 200 && std::chrono::steady_clock::now() < end; ++kills) {
        Game& g = games[random() % 3];
        ::usleep(1000 + random() % 40000);
        for (Game& each : games) hear(each, false);
        stop(g);
        start(g);
    }
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    {
        // The last ones each show a win that meets a held lock, and are killed.
        LockHolder holder(file);
        ASSERT_TRUE(holder.held());
        for (Game& g : games) {
            hear(g, false);
            const int64_t before = runs[g.board].shown;
            EXPECT_TRUE(hear(g, true));
            EXPECT_GT(runs[g.board].shown, before);
            stop(g);
        }
        EXPECT_FALSE(d.journals().empty());
        EXPECT_EQ(holder.release(), 0);
    }
    Service next(file);
    int64_t shown = 0, stored = 0, exact = 0;
    for (const auto& [board, run] : runs) {
        const auto it = next.s.scores().find(board);
        const int64_t score = it == next.s.scores().end() ? 0 : it->second;
        EXPECT_GE(score, run.shown) << board << ": a shown win is lost (" << kills << " kills)";
        EXPECT_LE(score, run.shown + run.unsure) << board << ": a win is counted twice (" << kills << " kills)";
        shown += run.shown;
        stored += score;
        exact += !run.unsure;
    }
    EXPECT_TRUE(d.journals().empty());
    std::printf("%d kills, %lld wins shown, %lld stored; %lld of %zu runs not killed in the middle of a report\n",
                kills, static_cast<long long>(shown), static_cast<long long>(stored), static_cast<long long>(exact),
                runs.size());
}

// Where the folder may not be written, the log names the cause of the first
// failure (a read-only disk, a denied permission), at the start, at each
// save and on the way out.
TEST(ScoreStore, AFolderThatCannotBeWrittenIsNamedForWhatItIs) {
    auto says = [](const Log& log, const std::string& cause) {
        return log.contains("is read, but cannot create the lock file") && log.contains("could not save the scores: ") &&
               log.contains("these wins could not be saved (cannot create the lock file") && log.contains(cause) &&
               !log.contains("No such file or directory");
    };
    {
        SCOPED_TRACE("a read-only disk");
        Dir d;
        SmallDisk disk(d.root, "size=64k");
        if (!disk.why().empty()) GTEST_SKIP() << "the read-only disk is not tried here: " << disk.why();
        const fs::path file = d.root / "scores";
        std::ofstream(file) << kGood;
        ASSERT_TRUE(disk.makeReadOnly());
        Log log;
        auto s = signedIn(log, file);
        s->reportScore(7, "board.c", {});
        EXPECT_TRUE(test::scoresStored(*s));
        EXPECT_EQ(s->waitingLine(), "7 wins are not stored yet: the folder cannot be written; they are only in memory");
        s.reset();
        EXPECT_TRUE(says(log, file.string() + ".lock: Read-only file system")) << "read-only disk";
        EXPECT_EQ(slurp(file), kGood);
    }
    {
        SCOPED_TRACE("a folder the player may not write");
        Dir d;
        const fs::path file = d.root / "scores", missing = d.root / "nowhere" / "scores";
        std::ofstream(file) << kGood;
        fs::permissions(d.root, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const int status = asNobody([&] {
            Log log, none;
            auto s = signedIn(log, file);
            s->reportScore(7, "board.c", {});
            EXPECT_TRUE(test::scoresStored(*s));
            const bool said = s->waitingLine() == "7 wins are not stored yet: the folder cannot be written; they are only in memory";
            s.reset();
            // A folder yet to be made says why it cannot be.
            auto t = signedIn(none, missing);
            t->reportScore(7, "board.c", {});
            EXPECT_TRUE(test::scoresStored(*t));
            t.reset();
            return said && says(log, file.string() + ".lock: Permission denied") &&
                   none.contains("cannot create the folder " + missing.parent_path().string() + ": Permission denied");
        });
        fs::permissions(d.root, fs::perms::owner_all, fs::perm_options::add);
        if (status == 3) GTEST_SKIP() << "cannot drop privileges here";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(slurp(file), kGood);
    }
}


// The score folder cannot be reached for a while after the start's read (a
// file stands where a folder should, as when a drive is gone from under its
// mount point): a win is counted once on the counts known, the leaderboard
// keeps showing them with the waiting line, and once the folder is back the
// file holds one win more than before, not the earlier wins again.
TEST(ScoreStore, AWinWhileTheFolderIsOutOfReachIsStoredOnce) {
    struct Case {
        const char* name;
        bool linked;  // the score file a link to a file in a folder of its own
    };
    for (const Case t : {Case{"the score folder", false}, Case{"the link target's folder", true}}) {
        SCOPED_TRACE(t.name);
        Dir d;
        const fs::path home = d.root / "home", file = home / "orbchess" / "scores";
        const fs::path drive = d.root / "drive", real = drive / "real" / "scores";
        fs::create_directories(file.parent_path());
        const std::string before = "orbchess scores 1\nboard.b 3\n" + kBoard + " 5\n";
        if (t.linked) {
            fs::create_directories(real.parent_path());
            std::ofstream(real) << before;
            fs::create_symlink(real, file);
        } else {
            std::ofstream(file) << before;
        }
        // What goes out of reach, and a plain file in its place.
        const fs::path gone = t.linked ? drive : home, away = gone.string() + ".away";
        FileGame g(file);
        GamesService& games = g.engine().games();
        ASSERT_EQ(games.score(kBoard), 5);
        fs::rename(gone, away);
        std::ofstream(gone) << "not a folder\n";
        g.win();
        g.play(1.0);  // the load's answer, and a try of the wins waiting
        EXPECT_EQ(games.score(kBoard), 6) << "the counts known, with the win";
        EXPECT_EQ(games.score("board.b"), 3);
        EXPECT_EQ(games.winsWaiting(), 1);
        EXPECT_EQ(games.waitingLine(), "1 win is not stored yet: the score file cannot be written; it is only in memory");
        g.play(GamesService::kRetrySeconds + 0.5);
        EXPECT_EQ(games.score(kBoard), 6);
        EXPECT_EQ(games.winsWaiting(), 1);
        fs::remove(gone);
        fs::rename(away, gone);
        g.play(GamesService::kRetrySeconds + 0.5);
        EXPECT_EQ(games.waitingLine(), "");
        EXPECT_EQ(games.score(kBoard), 6);
        EXPECT_TRUE(g.engine().log().contains("can be written again: the wins kept are saved"));
        EXPECT_EQ(slurp(t.linked ? real : file), "orbchess scores 1\nboard.b 3\n" + kBoard + " 6\n");
        EXPECT_EQ(t.linked, fs::is_symlink(file));
    }
}

// Two data homes reach one file, the second through a symbolic link to the
// first's: each name takes the one lock beside the real file, so that a lock
// held through one name keeps a save through the other out, and saves made
// at the same time through both lose no win. The journal and the temporary
// files lie beside the real file too.
TEST(ScoreStore, TwoNamesOfOneFileTakeOneLock) {
    Dir d;
    const fs::path real = d.root / "a" / "orbchess" / "scores", linked = d.root / "b" / "orbchess" / "scores";
    fs::create_directories(real.parent_path());
    fs::create_directories(linked.parent_path());
    fs::create_symlink("../../a/orbchess/scores", linked);
    std::ofstream(real) << "orbchess scores 1\nboard.a 5\n";
    {
        SCOPED_TRACE("a lock held through the real name, a win through the link");
        LockHolder other(real);
        ASSERT_TRUE(other.held());
        Service svc(linked);
        svc.report(6, "board.a");
        EXPECT_EQ(slurp(real), "orbchess scores 1\nboard.a 5\n") << "written under another game's lock";
        EXPECT_FALSE(fs::exists(fs::symlink_status(linked.string() + ".lock")));
        EXPECT_TRUE(svc.log.contains("is locked by another game: the wins are kept beside it"));
        int journals = 0;
        for (const auto& e : fs::directory_iterator(real.parent_path()))
            journals += e.path().filename().string().rfind("scores.wins.", 0) == 0;
        EXPECT_EQ(journals, 1) << "the win waits beside the real file";
        EXPECT_EQ(other.release(), 0);
        EXPECT_TRUE(test::scoresStored(svc.s, GamesService::kRetrySeconds + 0.1));
        EXPECT_EQ(svc.s.waitingLine(), "");
    }
    EXPECT_EQ(Service(real).s.scores(), (Scores{{"board.a", 6}}));
    {
        SCOPED_TRACE("saves at the same time through both names");
        saveTogether(real, linked, "board.b");
    }
    EXPECT_EQ(Service(linked).s.scores(), (Scores{{"board.a", 6}, {"board.b", 40}}));
    EXPECT_TRUE(fs::is_symlink(linked));
    for (const fs::path& folder : {real.parent_path(), linked.parent_path()})
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "scores" || (folder == real.parent_path() && name == "scores.lock")) << e.path();
        }
}

// A journal file that another user's mode keeps from being read at one
// change is left as it is, and so is its line in the score file when the
// file has added it already: once it is readable, its wins count once,
// whether the file had added them before or not. The log names the cause.
TEST(ScoreStore, AJournalUnreadableAtAChangeIsCountedOnce) {
    struct Case {
        const char* name;
        bool added;  // the file holds the journal's wins and line already
    };
    for (const Case& t : {Case{"added before", true}, Case{"not yet added", false}}) {
        SCOPED_TRACE(t.name);
        Dir d;
        const fs::path file = d.root / "scores";
        const uint64_t id = 0x1234abcd5678ef00ull;
        std::ofstream(file) << (t.added ? "orbchess scores 1\nboard.a 10\n~wins.1234abcd5678ef00 1\n"
                                        : "orbchess scores 1\nboard.a 7\n");
        const fs::path journal = writeJournal(file, id, "board.a 3\n");
        fs::permissions(journal, fs::perms::owner_read | fs::perms::owner_write);
        fs::permissions(d.root, fs::perms::all);  // the other user may write the folder, not read the journal
        const int status = asNobody([&] {
            Service svc(file);
            svc.report(svc.s.score("board.a").value_or(0) + 1, "board.a");
            return svc.log.contains("the journal file " + journal.string() +
                                    " cannot be read (Permission denied): it is left as it is") &&
                   !svc.log.contains("not whole") && fs::exists(journal) &&
                   (slurp(file).find("~wins.1234abcd5678ef00 1\n") != std::string::npos) == t.added;
        });
        if (status == 3) GTEST_SKIP() << "cannot drop privileges here";
        EXPECT_EQ(status, 0) << slurp(file);
        fs::permissions(journal, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        Service next(file);
        EXPECT_EQ(next.s.scores(), (Scores{{"board.a", 11}}));
        EXPECT_FALSE(fs::exists(journal));
        next.report(12, "board.a");
        EXPECT_EQ(slurp(file), "orbchess scores 1\nboard.a 12\n");
    }
}

// A file of other boards' lines followed by the game's own boards, of any
// size: the start reads the game's counts wherever they stand, the win adds
// to them, and the original stays whole in its copy.
TEST(ScoreStore, AtAnySizeTheGamesOwnCountsSurviveAWin) {
    for (const size_t size : {scorefile::kMaxFileSize + 1, size_t{70} << 20}) {
        SCOPED_TRACE("past " + std::to_string(size) + " bytes");
        Dir d;
        const fs::path file = d.root / "scores";
        // Other boards' lines, their names repeating every 20,000.
        std::string block;
        char line[16];
        for (int i = 0; i < 20000; ++i) {
            std::snprintf(line, sizeof line, "a%07d 1\n", i);
            block += line;
        }
        std::string content = std::string(scorefile::kHeader) + "\n";
        while (content.size() < size) content += block;
        content += kBoard + " 40\nboard.b 3\n";
        std::ofstream(file, std::ios::binary) << content;
        {
            FileGame g(file);
            EXPECT_EQ(g.engine().games().score(kBoard), 40);
            g.win();
            g.play(1.0);
            EXPECT_EQ(g.engine().games().score(kBoard), 41);
        }
        Service next(file);
        EXPECT_EQ(next.s.scores().at(kBoard), 41);
        EXPECT_FALSE(next.log.contains("damaged"));
        EXPECT_LE(fs::file_size(file), scorefile::kMaxFileSize);
        ASSERT_EQ(d.asides().size(), 1u);
        EXPECT_EQ(fs::file_size(d.asides()[0]), content.size());
        EXPECT_TRUE(slurp(d.asides()[0]) == content) << "the original is kept whole";
    }
}

// A win while the start's read of a large file still runs: the game is
// signed in and playable at once, the boards show no count and a line says
// they are being read; the win goes beside the file, and once the read is
// done it counts once on what was read, in the game and in the file.
TEST(ScoreStore, AWinDuringTheStartsReadIsCountedOnce) {
    Dir d;
    const fs::path file = d.root / "scores";
    {
        std::ofstream out(file, std::ios::binary);
        out << scorefile::kHeader << "\n";
        std::string block;
        char line[16];
        for (int i = 0; i < 20000; ++i) {
            std::snprintf(line, sizeof line, "a%07d 1\n", i);
            block += line;
        }
        for (size_t size = 0; size < (size_t{48} << 20); size += block.size()) out << block;
        out << kBoard << " 40\n";
    }
    test::Game g(profiles::singleInfinity, 1, file);
    g.seconds(1.5);  // the sign-in, a second after the start, waits for nothing
    GamesService& games = g.engine().games();
    ASSERT_TRUE(games.signedIn());
    const bool during = games.reading();
    if (during) {
        EXPECT_FALSE(games.score(kBoard)) << "no count before it is read";
        EXPECT_EQ(games.readingLine(), "Your wins are being read from the score file");
    } else {
        std::cout << "[   NOTE   ] the read was done before the win\n";
    }
    test::win(g.c());
    // The win goes beside the file from inside the read, which says so.
    const std::string beside = "1 win is not stored yet: the score file is being read; it is kept beside the score file";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    while (during && games.reading() && games.waitingLine() != beside && std::chrono::steady_clock::now() < until) {
        games.pump(g.engine().clock().time());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (during && games.reading()) {
        EXPECT_EQ(games.waitingLine(), beside);
    }
    ASSERT_TRUE(test::scoresRead(games, g.engine().clock().time()));
    g.seconds(1.0);  // the load's answer, and the save of what waits
    ASSERT_TRUE(test::scoresStored(games, g.engine().clock().time()));
    EXPECT_EQ(games.readingLine(), "");
    EXPECT_EQ(games.score(kBoard), 41);
    EXPECT_EQ(games.waitingLine(), "");
    EXPECT_TRUE(d.journals().empty());
    Service next(file);
    EXPECT_EQ(next.s.scores().at(kBoard), 41);
}

// So many journal files that their lines would take the file past its
// bound: they are added in batches, the file never passes the bound, every
// win counts once, and the next change finds the file whole.
TEST(ScoreStore, ThousandsOfJournalFilesKeepTheFileWithinItsBound) {
    Dir d;
    const fs::path file = d.root / "scores";
    std::ofstream(file) << "orbchess scores 1\nboard.a 5\n";
    constexpr int kJournals = 45000;
    const std::string one = std::string(scorefile::kJournalHeader) + "\nboard.a 1\n";
    for (int i = 0; i < kJournals; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "scores.wins.%016x", 0x10000000u + static_cast<unsigned>(i) * 7919u);
        const int fd = ::open((d.root / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << name;
        ASSERT_EQ(::write(fd, one.data(), one.size()), static_cast<ssize_t>(one.size()));
        ::close(fd);
    }
    {
        Service svc(file);
        EXPECT_EQ(svc.s.scores(), (Scores{{"board.a", 5 + kJournals}}));
        EXPECT_TRUE(svc.log.contains("stored the wins of " + std::to_string(kJournals) + " journal file(s)"));
        EXPECT_EQ(svc.s.waitingLine(), "");
        EXPECT_LE(fs::file_size(file), scorefile::kMaxFileSize);
        EXPECT_TRUE(d.journals().empty());
        svc.report(6 + kJournals, "board.a");
        EXPECT_FALSE(svc.log.contains("damaged"));
    }
    Service next(file);
    EXPECT_FALSE(next.log.contains("damaged"));
    EXPECT_EQ(next.s.scores(), (Scores{{"board.a", 6 + kJournals}}));
    EXPECT_EQ(slurp(file), "orbchess scores 1\nboard.a " + std::to_string(6 + kJournals) + "\n");
    EXPECT_TRUE(d.asides().empty());
    d.expectNoTemporaryFiles();
}

// A lock file that is a symbolic link, to a file outside the folder or to
// none yet, is never followed: nothing is made or locked there, the log
// says why, and the win waits in the journal until the link is gone.
TEST(ScoreStore, ALockThatIsASymbolicLinkIsRefused) {
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "to a file outside" : "to nothing yet");
        Dir d;
        const fs::path file = d.root / "scores", outside = d.root / "outside" / "elsewhere";
        fs::create_directories(outside.parent_path());
        if (exists) std::ofstream(outside) << "theirs\n";
        fs::create_symlink(outside, file.string() + ".lock");
        std::ofstream(file) << kGood;
        Service svc(file);
        EXPECT_TRUE(svc.log.contains("the lock file " + file.string() + ".lock is a symbolic link, which is never followed"));
        svc.report(5, "board.a");
        EXPECT_EQ(slurp(file), kGood);
        EXPECT_EQ(d.journals().size(), 1u) << "the win is kept beside the file";
        EXPECT_EQ(svc.s.waitingLine(), "1 win is not stored yet: the score file cannot be written; it is kept beside the score file");
        EXPECT_EQ(fs::exists(outside), exists);
        if (exists) {
            EXPECT_EQ(slurp(outside), "theirs\n");
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.parent_path()), fs::directory_iterator()), exists ? 1 : 0);
        fs::remove(file.string() + ".lock");
        EXPECT_TRUE(test::scoresStored(svc.s, GamesService::kRetrySeconds + 0.1));
        EXPECT_EQ(svc.s.waitingLine(), "");
        EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 5}, {"board.b", 1}}));
    }
}

// A full disk while another game holds the lock: a win cannot go to the
// journal either, and every line says which wins are only in memory, which
// beside the file, and both causes. Once there is room they go to the
// journal, once the lock is free they are stored, while the game runs; a
// game that ends before says which wins it could not keep.
TEST(ScoreStore, AFullDiskWithTheLockHeldSaysTheWinIsOnlyInMemory) {
    for (const bool untilStored : {true, false}) {
        SCOPED_TRACE(untilStored ? "stored while the game runs" : "the game ends first");
        Dir d;
        SmallDisk disk(d.root);
        if (!disk.why().empty()) GTEST_SKIP() << "the full disk is not tried here: " << disk.why();
        const fs::path file = d.root / "scores";
        std::ofstream(file) << kGood;
        { Service earlier(file); }  // the lock file is there
        LockHolder other(file);
        ASSERT_TRUE(other.held());
        Log log;
        auto s = signedIn(log, file);
        s->reportScore(2, "board.b", {});  // beside the file
        EXPECT_TRUE(test::scoresStored(*s));
        ASSERT_EQ(d.journals().size(), 1u);
        ASSERT_TRUE(disk.fill());
        s->reportScore(5, "board.a", {});  // only in memory
        EXPECT_TRUE(test::scoresStored(*s));
        EXPECT_TRUE(log.contains("the score file " + file.string() +
                                 " is locked by another game, and 1 win is only in memory, as it cannot be kept beside "
                                 "the score file either (cannot write"))
            << "no word of where the win is";
        EXPECT_TRUE(log.contains("No space left on device), and tried again every few seconds until stored; 1 win is "
                                 "kept beside the score file"));
        EXPECT_EQ(s->waitingLine(), "2 wins are not stored yet: the disk is full and another game holds the score file; "
                                    "1 kept beside the score file, 1 only in memory");
        EXPECT_EQ(d.journals().size(), 1u);
        if (!untilStored) {
            s.reset();
            EXPECT_TRUE(log.contains("these wins are not stored yet (another game holds the lock " + file.string() +
                                     ".lock): board.b +1; they are kept beside the score file"));
            EXPECT_TRUE(log.contains("these wins could not be saved (another game holds the lock " + file.string() +
                                     ".lock) nor kept beside the score file (cannot write"));
            EXPECT_TRUE(log.contains("No space left on device): board.a +1; they are lost"));
            EXPECT_EQ(other.release(), 0);
            disk.makeRoom();
            EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 4}, {"board.b", 2}}));
            continue;
        }
        disk.makeRoom();
        EXPECT_TRUE(test::scoresStored(*s, GamesService::kRetrySeconds + 0.1));
        EXPECT_EQ(d.journals().size(), 2u) << "with room the win goes beside the file";
        EXPECT_EQ(s->waitingLine(), "2 wins are not stored yet: another game holds the score file; they are kept beside "
                                    "the score file");
        EXPECT_EQ(slurp(file), kGood);
        EXPECT_EQ(other.release(), 0);
        EXPECT_TRUE(test::scoresStored(*s, 2 * GamesService::kRetrySeconds + 0.2));
        EXPECT_EQ(s->waitingLine(), "");
        EXPECT_TRUE(log.contains("is free again: the wins kept are saved"));
        EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 5}, {"board.b", 2}}));
        EXPECT_TRUE(d.journals().empty());
        d.expectNoTemporaryFiles();
    }
}

}  // namespace
}  // namespace orb

namespace orb {
namespace {

using namespace scoretest;

// The score folder at chmod 000 from the start (a game of a user who may
// not reach it), and back during the game: the win waits, and once the
// folder is back the file holds it, before the game ends.
TEST(ScoreStore, AFolderOutOfReachFromTheStartGetsTheWinOnceItIsBack) {
    Dir d;
    const fs::path folder = d.root / "home" / "orbchess", file = folder / "scores";
    fs::create_directories(folder);
    std::ofstream(file) << "orbchess scores 1\n" << kBoard << " 5\n";
    for (const fs::path& p : {folder.parent_path(), folder, file}) ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
    const int status = asNobody([&] {
        fs::permissions(folder, fs::perms::none);
        FileGame g(file);
        GamesService& games = g.engine().games();
        g.win();
        g.play(1.0);
        const std::string during = games.waitingLine();
        const bool waits = games.winsWaiting() == 1 && during.rfind("1 win is not stored yet: ", 0) == 0;
        fs::permissions(folder, fs::perms::owner_all);
        g.play(GamesService::kRetrySeconds + 0.5);
        const std::string stored = slurp(file);
        const bool kept = stored == "orbchess scores 1\n" + kBoard + " 6\n" && games.waitingLine().empty() &&
                          games.score(kBoard) == 6;
        if (!waits || !kept) std::fprintf(stderr, "while out of reach: '%s'; the file then: '%s'\n", during.c_str(), stored.c_str());
        return waits && kept;
    });
    if (status == 3) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slurp(file), "orbchess scores 1\n" + kBoard + " 6\n");
}

// The score folder links to a mount point whose drive goes after the
// start's read, leaving the mount point there, empty, and comes back: the
// folder is out of reach meanwhile, so the win waits and nothing is written
// under the mount point; once the drive is back, its own file holds the win
// and the next game counts it.
TEST(ScoreStore, AWinWhileTheDriveIsGoneFromUnderALinkedFolderIsStoredOnTheDrive) {
    Dir d;
    const fs::path disk = d.root / "disk", point = d.root / "mnt", home = d.root / "home";
    for (const fs::path& p : {disk, point, home}) fs::create_directories(p);
    SmallDisk drive(disk, "size=1m");
    if (!drive.why().empty()) GTEST_SKIP() << "no drive of its own here: " << drive.why();
    const fs::path own = disk / "orbchess";
    fs::create_directories(own);
    std::ofstream(own / "scores") << "orbchess scores 1\n" << kBoard << " 5\n";
    auto attach = [&] { return ::mount(own.c_str(), point.c_str(), nullptr, MS_BIND, nullptr) == 0; };
    ASSERT_TRUE(attach()) << std::strerror(errno);
    fs::create_directory_symlink(point, home / "orbchess");
    const fs::path file = home / "orbchess" / "scores";
    {
        FileGame g(file);
        GamesService& games = g.engine().games();
        ASSERT_EQ(games.score(kBoard), 5);
        ASSERT_EQ(::umount2(point.c_str(), MNT_DETACH), 0) << std::strerror(errno);
        g.win();
        g.play(1.0);
        EXPECT_EQ(games.score(kBoard), 6);
        EXPECT_EQ(games.waitingLine(), "1 win is not stored yet: the score file cannot be written; it is only in memory");
        EXPECT_TRUE(g.engine().log().contains("is out of reach (it now lies on another device"));
        g.play(GamesService::kRetrySeconds + 0.5);
        EXPECT_TRUE(fs::is_empty(point)) << "nothing is written under the mount point";
        ASSERT_TRUE(attach()) << std::strerror(errno);
        g.play(GamesService::kRetrySeconds + 0.5);
        EXPECT_EQ(games.waitingLine(), "");
        EXPECT_EQ(slurp(own / "scores"), "orbchess scores 1\n" + kBoard + " 6\n");
    }
    EXPECT_EQ(Service(file).s.scores().at(kBoard), 6);
    ::umount2(point.c_str(), MNT_DETACH);
}

// A lock file that is a symbolic link when the game ends: the win waits in
// the journal, and the end's line names it and where it is kept.
TEST(ScoreStore, ALockThatIsALinkAtTheEndNamesTheWinAndWhereItIsKept) {
    Dir d;
    const fs::path file = d.root / "scores";
    fs::create_symlink(d.root / "nowhere", file.string() + ".lock");
    std::ofstream(file) << kGood;
    Log log;
    {
        auto s = signedIn(log, file);
        s->reportScore(5, "board.a", {});
        EXPECT_TRUE(test::scoresStored(*s));
    }
    EXPECT_EQ(d.journals().size(), 1u);
    EXPECT_TRUE(log.contains("these wins are not stored yet (the lock file " + file.string() +
                             ".lock is a symbolic link, which is never followed): board.a +1; they are kept beside "
                             "the score file and the next game stores them"));
}

}  // namespace
}  // namespace orb
