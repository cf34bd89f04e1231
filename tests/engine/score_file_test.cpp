// The score file never loses a score: every kind of file that may stand where
// the scores are kept, read at start-up, then a new score reported; and the
// faults of a real machine: a full disk, two games at once, a run killed in
// the middle of a save, a player who leaves the moment the game is won.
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
#include "engine/score_journal.h"
#include "support/game.h"
#include "support/score_lock.h"
#include "support/score_read.h"
#include "support/score_store.h"

namespace orb {
namespace {

namespace fs = std::filesystem;
using namespace scoretest;






struct Case {
    const char* name;
    std::string content;  // written to the file, when the case makes a regular file
    Scores survive;       // read at start-up
    bool setAside;        // the original kept beside it
};

TEST(ScoreStore, EveryGoodScoreSurvivesAndDamagedFilesAreKeptWhole) {
    const std::string longLine(3u << 20, 'x');
    const Case cases[] = {
        {"good", kGood, {{"board.a", 4}, {"board.b", 1}}, false},
        {"empty", "", {}, false},
        {"crlf", "orbchess scores 1\r\nboard.a 4\r\nboard.b 1\r\n", {{"board.a", 4}, {"board.b", 1}}, false},
        {"no final line end", "orbchess scores 1\nboard.a 4", {{"board.a", 4}}, false},
        {"one bad line", "orbchess scores 1\nboard.a 4\nboard.x lots\nboard.b 1\n", {{"board.a", 4}, {"board.b", 1}},
         true},
        {"other header", "orbchess scores 2\nboard.a 4\n", {{"board.a", 4}}, true},
        {"score of 2^63", "orbchess scores 1\nboard.a 9223372036854775808\nboard.b 1\n", {{"board.b", 1}}, true},
        {"negative score", "orbchess scores 1\nboard.a -1\nboard.b 1\n", {{"board.b", 1}}, true},
        {"largest score", "orbchess scores 1\nboard.a 9223372036854775807\n", {{"board.a", INT64_MAX}}, false},
        {"very long line", "orbchess scores 1\nboard.a 4\n" + longLine + "\nboard.b 1\n", {{"board.a", 4}}, true},
        {"long board name", "orbchess scores 1\n" + std::string(65, 'n') + " 3\nboard.b 1\n", {{"board.b", 1}}, true},
        {"repeated board", "orbchess scores 1\nboard.a 4\nboard.a 9\n", {{"board.a", 9}}, false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Dir d;
        const fs::path file = d.root / "scores";
        std::ofstream(file, std::ios::binary) << t.content;
        Service svc(file);
        EXPECT_EQ(svc.s.scores(), t.survive);
        const auto asides = d.asides();
        ASSERT_EQ(asides.size(), t.setAside ? 1u : 0u);
        if (t.setAside) {
            EXPECT_EQ(slurp(asides[0]), t.content);  // whole, byte for byte
            EXPECT_TRUE(svc.log.contains("damaged"));
        }
        // A win afterwards keeps every score that survived.
        svc.report(7, "board.c");
        Scores expected = t.survive;
        expected["board.c"] = 7;
        Service again(file);
        EXPECT_EQ(again.s.scores(), expected);
        d.expectNoTemporaryFiles();
    }
}


// The names in `dir` that begin with `prefix`.
std::set<std::string> namesIn(const fs::path& dir, const std::string& prefix = "") {
    std::set<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) out.insert(it->path().filename().string());
    return out;
}

// A socket bound at `p`, left there once closed.
bool makeSocket(const fs::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    if (fd < 0 || p.string().size() >= sizeof at.sun_path) return false;
    std::strcpy(at.sun_path, p.c_str());
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) == 0;
    ::close(fd);
    return bound;
}

// What stands there but cannot be read as a score file is never replaced:
// the scores of the session are kept in memory only (or, for a file that
// cannot be opened now, until it can). Beside what is not a
// regular file, at the name or where a link there leads, nothing is made:
// no lock, no journal, no temporary file, even for a win.
TEST(ScoreStore, WhatCannotBeReadIsLeftUntouched) {
    struct Unusable {
        const char* name;
        // Makes it at the path; false when this machine cannot.
        bool (*make)(const fs::path&);
    };
    const Unusable cases[] = {
        {"directory", [](const fs::path& p) { return fs::create_directories(p / "inside"); }},
        {"fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
        {"socket", makeSocket},
        // The test's own node of the zero device (root alone may make one).
        {"device node", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0; }},
        {"character device", [](const fs::path& p) {
             fs::create_symlink("/dev/zero", p);
             return true;
         }},
        {"unreadable", [](const fs::path& p) {
             std::ofstream(p) << kGood;
             fs::permissions(p, fs::perms::none);
             return true;
         }},
    };
    for (const Unusable& t : cases)
        for (const bool linked : {false, true}) {
            const std::string name = t.name;
            if (linked && (name == "character device" || name == "unreadable")) continue;
            SCOPED_TRACE(name + (linked ? ", through a link" : ""));
            Dir d;
            const fs::path file = d.root / "scores";
            // Where the thing stands, and what is beside it before the game.
            const fs::path thing = linked ? d.root / "elsewhere" / "thing" : file;
            fs::create_directories(thing.parent_path());
            if (!t.make(thing)) {
                std::cout << "[ SKIPPED  ] " << name << ": cannot be made here\n";
                continue;
            }
            if (linked) fs::create_symlink(thing, file);
            const fs::path beside = name == "character device" ? fs::path("/dev") : thing.parent_path();
            const std::string prefix = name == "character device" ? "zero" : "";
            const std::set<std::string> before = namesIn(beside, prefix);
            const bool unreadable = name == "unreadable";
            if (unreadable && ::geteuid() == 0) {
                // Root reads every file: judge as a user who may not.
                const int status = asNobody([&] {
                    Service svc(file);
                    svc.report(7, "board.c");
                    // A file that cannot be opened now is tried again, never replaced.
                    return svc.s.scores().size() == 1 &&
                           svc.log.contains("it cannot be read (cannot open it: Permission denied)");
                });
                if (status == 3) GTEST_SKIP() << "cannot drop privileges here";
                EXPECT_EQ(status, 0);
            } else {
                Service svc(file);
                EXPECT_TRUE(svc.s.scores().empty());
                EXPECT_TRUE(svc.log.contains("cannot be used"));
                svc.report(7, "board.c");
                EXPECT_EQ(svc.s.scores().at("board.c"), 7);  // kept for the session
                EXPECT_EQ(svc.s.waitingLine(), "7 wins are not stored yet: the score file cannot be used; they are only in memory");
            }
            EXPECT_TRUE(d.asides().empty());
            if (!unreadable) {
                EXPECT_EQ(namesIn(beside, prefix), before) << "something was made beside it";
            }
            if (unreadable) {
                fs::permissions(file, fs::perms::owner_all);
                EXPECT_EQ(slurp(file), kGood);
            } else if (name == "directory") {
                EXPECT_TRUE(fs::is_directory(file / "inside"));
            } else {
                EXPECT_FALSE(fs::is_regular_file(file));
            }
        }
}

// The journal refuses to write beside what is not a regular file, too.
TEST(ScoreStore, NoJournalBesideWhatIsNotARegularFile) {
    Dir d;
    const fs::path fifo = d.root / "elsewhere" / "fifo", file = d.root / "scores";
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, file);
    const scorefile::Journaled j = scorefile::journal(file, {{"board.a", 1}});
    EXPECT_FALSE(j.path);
    EXPECT_NE(j.error.find("is not a regular file"), std::string::npos) << j.error;
    EXPECT_EQ(namesIn(fifo.parent_path()), (std::set<std::string>{"fifo"}));
}

TEST(ScoreStore, ASymlinkIsFollowedAndStaysALink) {
    Dir d;
    fs::create_directories(d.root / "real");
    const fs::path target = d.root / "real" / "scores", link = d.root / "scores";
    std::ofstream(target) << kGood;
    fs::create_symlink("real/scores", link);
    {
        Service svc(link);
        EXPECT_EQ(svc.s.scores().at("board.a"), 4);
        svc.report(9, "board.a");
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurp(target), "orbchess scores 1\nboard.a 9\nboard.b 1\n");
    // A damaged target is set aside beside the target, and the link kept.
    std::ofstream(target, std::ios::app) << "garbage\n";
    Service again(link);
    EXPECT_EQ(again.s.scores().at("board.a"), 9);
    EXPECT_TRUE(fs::is_symlink(link));
    int asides = 0;
    for (const auto& e : fs::directory_iterator(d.root / "real"))
        asides += e.path().filename().string().find("scores.damaged-") == 0;
    EXPECT_EQ(asides, 1);
}




// Two games on one file, each started before either has saved; the first of
// `order` wins first. Every win of both stays.
void twoGames(const fs::path& file, const char* order) {
    auto game = [&file](Child& me) {
        FileGame g(file);
        me.say();  // read the file
        me.await();
        g.win();
        me.say();  // saved
        me.await();
    };
    Child a(game), b(game);
    ASSERT_TRUE(a.hear());
    ASSERT_TRUE(b.hear());
    Child& first = order[0] == 'a' ? a : b;
    Child& second = order[0] == 'a' ? b : a;
    first.tell();
    ASSERT_TRUE(first.hear());
    second.tell();
    ASSERT_TRUE(second.hear());
    a.tell();
    b.tell();
    EXPECT_EQ(a.status(), 0);
    EXPECT_EQ(b.status(), 0);
}


TEST(ScoreStore, NoGoodScoreAndNoWinIsLost) {
    const std::string kMax = std::to_string(INT64_MAX);
    struct Case {
        const char* name;
        std::string content;  // the score file before
        std::function<void(const fs::path& file, Dir& dir)> play;
        Scores after;  // what the file holds after it, read by the next start
    };
    const Case cases[] = {
        {"a win on the top score keeps it and says so",
         "orbchess scores 1\n" + kBoard + " " + kMax + "\nboard.b 3\n",
         [](const fs::path& file, Dir&) {
             FileGame g(file);
             g.win();
             g.play(1.0);  // the load's answer: S + 1 once more
             EXPECT_TRUE(g.engine().log().contains("top of its range")) << kBoard;
             EXPECT_EQ(g.engine().games().score(kBoard), INT64_MAX);
         },
         {{kBoard, INT64_MAX}, {"board.b", 3}}},
        {"two games' wins meeting the top stop there", "orbchess scores 1\n" + kBoard + " " + std::to_string(INT64_MAX - 1) + "\n",
         [](const fs::path& file, Dir&) { twoGames(file, "ab"); }, {{kBoard, INT64_MAX}}},
        {"two games, the first started wins first", "orbchess scores 1\n" + kBoard + " 5\nboard.b 3\n",
         [](const fs::path& file, Dir&) { twoGames(file, "ab"); }, {{kBoard, 7}, {"board.b", 3}}},
        {"two games, the second started wins first", "orbchess scores 1\n" + kBoard + " 5\nboard.b 3\n",
         [](const fs::path& file, Dir&) { twoGames(file, "ba"); }, {{kBoard, 7}, {"board.b", 3}}},
        {"two games saving at the same time", "orbchess scores 1\nboard.b 3\n",
         [](const fs::path& file, Dir&) { saveTogether(file, file, "board.a"); },
         {{"board.a", 40}, {"board.b", 3}}},
        {"a leftover temporary file of this pid's name, and an old one",
         "orbchess scores 1\n" + kBoard + " 5\n",
         [](const fs::path& file, Dir&) {
             // What a run killed between creating and renaming leaves: a
             // fresh one is left alone (a save may be writing it), one older
             // than a minute is removed at the start.
             const fs::path fresh = file.string() + ".tmp." + std::to_string(::getpid());
             const fs::path old = file.string() + ".tmp.1";
             std::ofstream(fresh) << "orbchess scores 1\n";
             std::ofstream(old) << "orbchess scores 1\n";
             fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::minutes(2));
             FileGame g(file);
             EXPECT_TRUE(g.engine().log().contains("removed the leftover temporary file " + old.string()));
             EXPECT_FALSE(fs::exists(old));
             g.win();
             EXPECT_TRUE(fs::exists(fresh));
             fs::remove(fresh);
         },
         {{kBoard, 6}}},
        {"a win, then the game left at once", "orbchess scores 1\n" + kBoard + " 5\n",
         [](const fs::path& file, Dir&) {
             FileGame g(file);
             g.win();
             g.engine().loadScene("Alone Classic");
             g.play(1.0);  // the load's answer comes, and is dropped with the game
         },
         {{kBoard, 6}}},
        {"a win, then the program ended at once", "orbchess scores 1\n" + kBoard + " 5\n",
         [](const fs::path& file, Dir&) {
             FileGame g(file);
             g.win();
         },
         {{kBoard, 6}}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Dir d;
        const fs::path file = d.root / "scores";
        std::ofstream(file, std::ios::binary) << t.content;
        t.play(file, d);
        Service next(file);
        EXPECT_EQ(next.s.scores(), t.after);
        EXPECT_TRUE(d.asides().empty());
        d.expectNoTemporaryFiles();
    }
}


// A damaged file on a full disk: the copy kept aside is a second name and
// needs no room, but the good lines cannot be written back. The file stays
// where it is, the log says so, every start reads it again, and the wins of
// the meantime are saved once there is room.
TEST(ScoreStore, AFullDiskLosesNeitherTheFileNorTheWins) {
    Dir d;
    SmallDisk disk(d.root);
    if (!disk.why().empty()) GTEST_SKIP() << "the full disk is not tried here: " << disk.why();
    const fs::path file = d.root / "scores";
    const std::string damaged = "orbchess scores 1\nboard.a 4\nboard.x lots\nboard.b 1\n";
    { Service earlier(file); }  // an earlier run, with room: the lock file is there
    std::ofstream(file, std::ios::binary) << damaged;
    ASSERT_TRUE(disk.fill());

    auto first = std::make_unique<Service>(file);
    EXPECT_EQ(first->s.scores(), (Scores{{"board.a", 4}, {"board.b", 1}}));
    EXPECT_EQ(slurp(file), damaged);  // still there, untouched
    ASSERT_EQ(d.asides().size(), 1u);
    EXPECT_EQ(slurp(d.asides()[0]), damaged);
    EXPECT_TRUE(first->log.contains("could not be written back")) << "no word of the failed write-back";
    EXPECT_FALSE(first->log.contains("are written back"));

    first->report(5, "board.a");  // a win that cannot be saved yet
    EXPECT_TRUE(first->log.contains("could not save the scores"));
    EXPECT_EQ(first->s.scores().at("board.a"), 5);
    EXPECT_EQ(first->s.waitingLine(), "1 win is not stored yet: the disk is full; it is only in memory");
    {
        Service again(file);  // the next start reads the same file
        EXPECT_EQ(again.s.scores(), (Scores{{"board.a", 4}, {"board.b", 1}}));
        EXPECT_EQ(d.asides().size(), 1u);  // the copy already kept serves
    }

    disk.makeRoom();
    first->report(2, "board.b");  // the next win takes the earlier one along
    EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 5}, {"board.b", 2}}));

    EXPECT_EQ(first->s.waitingLine(), "");

    // The tries while the game runs store it once there is room, with no other win.
    ASSERT_TRUE(disk.fill());
    first->report(6, "board.a");
    disk.makeRoom();
    EXPECT_TRUE(test::scoresStored(first->s, GamesService::kRetrySeconds + 0.1));
    EXPECT_EQ(first->s.waitingLine(), "");
    EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 6}, {"board.b", 2}}));

    ASSERT_TRUE(disk.fill());
    first->report(7, "board.a");
    disk.makeRoom();
    first.reset();  // the last try, on the way out
    EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 7}, {"board.b", 2}}));
    ASSERT_EQ(d.asides().size(), 1u);
    EXPECT_EQ(slurp(d.asides()[0]), damaged);
    d.expectNoTemporaryFiles();
}




// Another game's lock holds nothing up: the start reads the file without it
// (its damaged line waits for the lock to be set aside), a win goes to the
// journal at once while the lock is held and is stored a few seconds after it
// is free; the last try on the way out waits about 2 s, then leaves the wins
// in the journal, and the next game stores them.
TEST(ScoreStore, AnotherGamesLockHoldsNoGameUp) {
    Dir d;
    const fs::path file = d.root / "scores";
    const std::string damaged = "orbchess scores 1\n" + kBoard + " 5\nboard.x lots\n";
    std::ofstream(file) << damaged;
    {
        LockHolder other(file);
        ASSERT_TRUE(other.held());
        FileGame g(file);
        EXPECT_EQ(g.engine().games().score(kBoard), 5);
        EXPECT_TRUE(d.asides().empty());
        g.win();
        EXPECT_EQ(d.journals().size(), 1u) << "the win is on the disk before anything waits";
        g.play(0.5);  // the load's answer: S + 1, saved at once were the lock free
        EXPECT_TRUE(g.engine().log().contains("is locked by another game: the wins are kept"));
        EXPECT_EQ(g.engine().games().score(kBoard), 6);
        EXPECT_EQ(g.engine().games().waitingLine(), "1 win is not stored yet: another game holds the score file; it is kept beside the score file");
        g.play(5.0);  // a try every few seconds, each finding the lock held
        EXPECT_EQ(slurp(file), damaged);
        EXPECT_EQ(d.journals().size(), 1u);
        EXPECT_EQ(other.release(), 0) << "the game waited for the lock";
        g.play(GamesService::kRetrySeconds + 0.1);
        EXPECT_TRUE(g.engine().log().contains("is free again: the wins kept are saved"));
        EXPECT_EQ(g.engine().games().waitingLine(), "");
        ASSERT_EQ(d.asides().size(), 1u);
        EXPECT_EQ(slurp(d.asides()[0]), damaged);
        EXPECT_EQ(Service(file).s.scores(), (Scores{{kBoard, 6}}));
        EXPECT_TRUE(d.journals().empty());
    }
    {
        LockHolder other(file);
        ASSERT_TRUE(other.held());
        Log log;
        auto s = signedIn(log, file);
        s->reportScore(9, kBoard, {});
        EXPECT_TRUE(test::scoresStored(*s));
        s.reset();
        EXPECT_TRUE(log.contains("these wins are not stored yet (another game holds the lock " + file.string() +
                                 ".lock): " + kBoard + " +3; they are kept beside the score file"));
        EXPECT_EQ(other.release(), 0) << "the last try waited for the lock";
        EXPECT_EQ(d.journals().size(), 1u);
    }
    EXPECT_EQ(Service(file).s.scores(), (Scores{{kBoard, 9}}));
    EXPECT_TRUE(d.journals().empty());
    d.expectNoTemporaryFiles();
}

// A damaged file on a disk with no free inode: not even its copy can be made
// (a second name takes an inode on tmpfs). The wins are kept, and once there
// is room the copy is made and every win is saved, by the next win or on the
// way out.
TEST(ScoreStore, NoFreeInodeLosesNoWinOnceThereIsRoom) {
    const std::string damaged = "orbchess scores 1\nboard.a 4\nboard.x lots\nboard.b 1\n";
    for (const bool byNextWin : {true, false}) {
        SCOPED_TRACE(byNextWin ? "saved with the next win" : "saved on the way out");
        Dir d;
        SmallDisk disk(d.root, "size=1m,nr_inodes=64");
        if (!disk.why().empty()) GTEST_SKIP() << "the disk with no free inode is not tried here: " << disk.why();
        const fs::path file = d.root / "scores";
        { Service earlier(file); }  // an earlier run, with room: the lock file is there
        std::ofstream(file, std::ios::binary) << damaged;
        ASSERT_TRUE(disk.fillInodes());

        auto game = std::make_unique<Service>(file);
        EXPECT_EQ(game->s.scores(), (Scores{{"board.a", 4}, {"board.b", 1}}));
        EXPECT_TRUE(d.asides().empty());
        EXPECT_TRUE(game->log.contains("No space left on device); the file is left as it is and each save tries again"));
        game->report(5, "board.a");  // no copy, so nothing written
        EXPECT_EQ(slurp(file), damaged);
        disk.makeRoom();
        if (byNextWin) {
            game->report(2, "board.b");
            EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 5}, {"board.b", 2}}));
        } else {
            game.reset();
            EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 5}, {"board.b", 1}}));
        }
        ASSERT_EQ(d.asides().size(), 1u);
        EXPECT_EQ(slurp(d.asides()[0]), damaged);
        d.expectNoTemporaryFiles();
    }
}

// A file of `size` bytes of good lines, "p0000000 1" and on, the last name
// lengthened to meet the size; `boards` says how many lines it holds.
std::string goodLines(size_t size, size_t& boards) {
    std::string text = std::string(scorefile::kHeader) + "\n";
    char name[16];
    boards = 0;
    while (text.size() + 2 * 11 <= size) {
        std::snprintf(name, sizeof name, "p%07zu 1\n", boards++);
        text += name;
    }
    const size_t pad = size - text.size() - 3;  // the last line: a name of `pad` bytes, " 1\n"
    ORB_FALSE_RESTRICT_BEGIN
    text += "q" + std::string(pad - 1, 'q') + " 1\n";
    ORB_FALSE_RESTRICT_END
    ++boards;
    return text;
}

// The bound on what is read counts exactly: a file of kMaxFileSize bytes is
// read whole; a longer one is kept aside once and its good lines within the
// bound are kept. Over two won games no copy piles up (the only one holds
// the file whole), nothing is found damaged afterwards, and no win is lost.
TEST(ScoreStore, TheReadBoundIsExactAndCopiesDoNotPileUp) {
    struct Case {
        const char* name;
        size_t size;
        bool past;  // beyond the bound
    };
    const Case cases[] = {
        {"exactly the bound", scorefile::kMaxFileSize, false},
        {"past the bound", scorefile::kMaxFileSize + 5000, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        Dir d;
        const fs::path file = d.root / "scores";
        size_t boards = 0;
        ORB_FALSE_RESTRICT_BEGIN
        const std::string content = goodLines(t.size, boards);
        ORB_FALSE_RESTRICT_END
        ASSERT_EQ(content.size(), t.size);
        std::ofstream(file, std::ios::binary) << content;
        for (int game = 1; game <= 2; ++game) {
            FileGame g(file);
            EXPECT_EQ(g.engine().log().contains("damaged"), t.past && game == 1) << "game " << game;
            if (game == 1) {
                const size_t read = g.engine().games().scores().size();
                if (t.past) EXPECT_LT(read, boards);
                else EXPECT_EQ(read, boards);
            }
            g.win();
            g.play(1.0);
            EXPECT_EQ(g.engine().games().score(kBoard), game);
            EXPECT_LE(d.asides().size(), 1u) << "game " << game;
        }
        Service next(file);
        EXPECT_FALSE(next.log.contains("damaged"));
        EXPECT_EQ(next.s.scores().at(kBoard), 2);
        EXPECT_LE(fs::file_size(file), scorefile::kMaxFileSize);
        ASSERT_EQ(d.asides().size(), 1u);
        EXPECT_EQ(slurp(d.asides()[0]), content);  // every line left out is there
        d.expectNoTemporaryFiles();
    }
}

}  // namespace
}  // namespace orb
