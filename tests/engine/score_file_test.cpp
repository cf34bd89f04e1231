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
#include "support/game.h"
#include "support/score_lock.h"
#include "support/score_read.h"

namespace orb {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Dir {
    fs::path root = fs::temp_directory_path() / ("orb-scores-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Dir() {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~Dir() {
        std::error_code ec;
        fs::permissions(root / "scores", fs::perms::owner_all, ec);
        fs::remove_all(root, ec);
    }
    std::vector<fs::path> asides() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(root))
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
        return out;
    }
    // The journal's files.
    std::vector<fs::path> journals() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(root))
            if (e.path().filename().string().find(".wins.") != std::string::npos) out.push_back(e.path());
        return out;
    }
    // No save left a temporary file behind.
    void expectNoTemporaryFiles() const {
        for (const auto& e : fs::directory_iterator(root))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
};

// Starts the service on the file, signed in, and reports one score.
struct Service {
    Log log;
    GamesService s;
    explicit Service(const fs::path& file) : s(log, file) {
        s.setLatency(0);
        s.initialise();
        s.activate();
        s.signIn({});
        EXPECT_TRUE(test::scoresRead(s));
    }
    void report(int64_t score, const std::string& board) {
        s.reportScore(score, board, {});
        s.pump(0);
    }
};

using Scores = scorefile::Scores;

const std::string kGood = "orbchess scores 1\nboard.a 4\nboard.b 1\n";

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

// Runs `work` in a child process as a user who owns nothing here (root may
// read and write every file): its exit status, 0 when `work` is true, 1 when
// it is false, 3 when privileges cannot be dropped here.
int asNobody(const std::function<bool()>& work) {
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
// the scores of the session are kept in memory only. Beside what is not a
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
                    return svc.s.scores().size() == 1 && svc.log.contains("cannot be used");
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

// A game against the computer whose games service keeps its scores in
// `file`, signed in (a second after the start) and ready to be won.
struct FileGame : test::Game {
    explicit FileGame(const fs::path& file) : Game(profiles::singleInfinity, 1, file) {
        seconds(1.5);
        EXPECT_TRUE(test::scoresRead(engine().games(), engine().clock().time()));
    }
    void win() { test::win(c()); }
};

// A child process running `work`, in step with the parent: each `say` in
// the child is met by a `hear` in the parent, each `tell` by an `await`.
class Child {
public:
    explicit Child(const std::function<void(Child&)>& work) {
        if (::pipe(up_) != 0 || ::pipe(down_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            work(*this);
            _exit(0);  // nothing of the parent's test runs on here
        }
    }
    ~Child() {
        for (int fd : {up_[0], up_[1], down_[0], down_[1]})
            if (fd >= 0) ::close(fd);
    }
    // In the child.
    void say() { ASSERT_EQ(::write(up_[1], "!", 1), 1); }
    void await() {
        char c;
        if (::read(down_[0], &c, 1) != 1) _exit(4);  // the parent is gone
    }
    // An await that gives up after `ms`: false then.
    bool awaitFor(int ms) {
        pollfd p{down_[0], POLLIN, 0};
        char c;
        return ::poll(&p, 1, ms) == 1 && ::read(down_[0], &c, 1) == 1;
    }
    // In the parent.
    void tell() { ASSERT_EQ(::write(down_[1], "!", 1), 1); }
    bool hear() {
        char c;
        return ::read(up_[0], &c, 1) == 1;
    }
    int status() {
        int st = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &st, 0) != pid_) return -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }

private:
    int up_[2] = {-1, -1}, down_[2] = {-1, -1};
    pid_t pid_ = -1;
};

const std::string kBoard = boards::infinityComputerBoard;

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

// Two games, one on each name of the score file, counting 20 wins each on
// `board` at the same moment.
void saveTogether(const fs::path& one, const fs::path& other, const std::string& board) {
    auto saver = [&board](const fs::path& file) {
        return [file, &board](Child& me) {
            Service svc(file);
            me.say();
            me.await();
            for (int i = 0; i < 20; ++i) svc.report(svc.s.score(board).value_or(0) + 1, board);
        };
    };
    Child a(saver(one)), b(saver(other));
    ASSERT_TRUE(a.hear());
    ASSERT_TRUE(b.hear());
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
             g.seconds(1.0);  // the load's answer: S + 1 once more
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
             g.seconds(1.0);  // the load's answer comes, and is dropped with the game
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

// A small disk of its own, mounted for this test in a mount namespace of its
// own (as root, as in CI), so nothing outside sees it.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& at, const char* options = "size=64k") : at_(at) {
        if (::unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace: ") + std::strerror(errno);
            return;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    const std::string& why() const { return why_; }
    // Takes every block left; false when the disk did not fill.
    bool fill() {
        Fd f{::open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600)};
        const std::string block(4096, 'f');
        for (int i = 0; i < 1000; ++i)
            if (::write(f.fd, block.data(), block.size()) < 0) return errno == ENOSPC;
        return false;
    }
    // Takes every inode left; false when they did not run out.
    bool fillInodes() {
        for (int i = 0; i < 10000; ++i) {
            Fd f{::open((at_ / ("inode-" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600)};
            if (f.fd < 0) return errno == ENOSPC;
        }
        return false;
    }
    void makeRoom() {
        fs::remove(at_ / "filler");
        for (const auto& e : fs::directory_iterator(at_))
            if (e.path().filename().string().rfind("inode-", 0) == 0) fs::remove(e.path());
    }
    // The disk from now on may only be read.
    bool makeReadOnly() { return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    struct Fd {
        int fd;
        ~Fd() {
            if (fd >= 0) ::close(fd);
        }
    };
    fs::path at_;
    bool mounted_ = false;
    std::string why_;
};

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
    first->s.pump(GamesService::kRetrySeconds + 0.1);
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


using test::LockHolder;

// The games service on its own, signed in, with its log kept for after it goes.
std::unique_ptr<GamesService> signedIn(Log& log, const fs::path& file) {
    auto s = std::make_unique<GamesService>(log, file);
    s->setLatency(0);
    s->initialise();
    s->activate();
    s->signIn({});
    EXPECT_TRUE(test::scoresRead(*s));
    return s;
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
        g.seconds(0.5);  // the load's answer: S + 1, saved at once were the lock free
        EXPECT_TRUE(g.engine().log().contains("is locked by another game: the wins are kept"));
        EXPECT_EQ(g.engine().games().score(kBoard), 6);
        EXPECT_EQ(g.engine().games().waitingLine(), "1 win is not stored yet: another game holds the score file; it is kept beside the score file");
        g.seconds(5.0);  // a try every few seconds, each finding the lock held
        EXPECT_EQ(slurp(file), damaged);
        EXPECT_EQ(d.journals().size(), 1u);
        EXPECT_EQ(other.release(), 0) << "the game waited for the lock";
        g.seconds(GamesService::kRetrySeconds + 0.1);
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
            g.seconds(1.0);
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
            std::mt19937 pause(mine);
            Log log;
            auto s = signedIn(log, file);
            for (double now = 0;; now += 0.5) {
                if (::write(p[1], "b", 1) != 1) _exit(1);
                s->reportScore(s->score(g.board).value_or(0) + 1, g.board, {});
                if (::write(p[1], "w", 1) != 1) _exit(1);
                s->pump(now);  // the tries of the wins waiting
                ::usleep(pause() % 8000);
            }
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
    // The other process: the lock for up to 20 ms, then free for up to 10.
    const unsigned theirs = random();
    const pid_t other = ::fork();
    if (other == 0) {
        std::mt19937 mine(theirs);
        const int fd = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        for (;;) {
            ::flock(fd, LOCK_EX);
            ::usleep(mine() % 20000);
            ::flock(fd, LOCK_UN);
            ::usleep(mine() % 10000);
        }
    }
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
            const bool said = s->waitingLine() == "7 wins are not stored yet: the folder cannot be written; they are only in memory";
            s.reset();
            // A folder yet to be made says why it cannot be.
            auto t = signedIn(none, missing);
            t->reportScore(7, "board.c", {});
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

// A journal file of the score file `file` with these digits, as a game
// writes one (without its temporary name: none is needed here).
fs::path writeJournal(const fs::path& file, uint64_t id, const std::string& lines) {
    char name[32];
    std::snprintf(name, sizeof name, ".wins.%016llx", static_cast<unsigned long long>(id));
    const fs::path p = file.string() + name;
    std::ofstream(p, std::ios::binary) << scorefile::kJournalHeader << "\n" << lines;
    return p;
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
        g.seconds(1.0);  // the load's answer, and a try of the wins waiting
        EXPECT_EQ(games.score(kBoard), 6) << "the counts known, with the win";
        EXPECT_EQ(games.score("board.b"), 3);
        EXPECT_EQ(games.winsWaiting(), 1);
        EXPECT_EQ(games.waitingLine(), "1 win is not stored yet: the score file cannot be written; it is only in memory");
        g.seconds(GamesService::kRetrySeconds + 0.5);
        EXPECT_EQ(games.score(kBoard), 6);
        EXPECT_EQ(games.winsWaiting(), 1);
        fs::remove(gone);
        fs::rename(away, gone);
        g.seconds(GamesService::kRetrySeconds + 0.5);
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
        svc.s.pump(GamesService::kRetrySeconds + 0.1);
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
            g.seconds(1.0);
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
        for (size_t size = 0; size < (size_t{120} << 20); size += block.size()) out << block;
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
    if (during && games.reading()) {
        EXPECT_EQ(games.waitingLine(),
                  "1 win is not stored yet: the score file is being read; it is kept beside the score file");
    }
    ASSERT_TRUE(test::scoresRead(games, g.engine().clock().time()));
    g.seconds(1.0);  // the load's answer, and the save of what waits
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
        svc.s.pump(GamesService::kRetrySeconds + 0.1);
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
        ASSERT_EQ(d.journals().size(), 1u);
        ASSERT_TRUE(disk.fill());
        s->reportScore(5, "board.a", {});  // only in memory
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
        s->pump(GamesService::kRetrySeconds + 0.1);
        EXPECT_EQ(d.journals().size(), 2u) << "with room the win goes beside the file";
        EXPECT_EQ(s->waitingLine(), "2 wins are not stored yet: another game holds the score file; they are kept beside "
                                    "the score file");
        EXPECT_EQ(slurp(file), kGood);
        EXPECT_EQ(other.release(), 0);
        s->pump(2 * GamesService::kRetrySeconds + 0.2);
        EXPECT_EQ(s->waitingLine(), "");
        EXPECT_TRUE(log.contains("is free again: the wins kept are saved"));
        EXPECT_EQ(Service(file).s.scores(), (Scores{{"board.a", 5}, {"board.b", 2}}));
        EXPECT_TRUE(d.journals().empty());
        d.expectNoTemporaryFiles();
    }
}

}  // namespace
}  // namespace orb
