#pragma once

// What the score store's tests share: a folder of a test's own, the games
// service and a game on a score file, a child process in step with the
// test, a small disk of its own.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/games.h"
#include "engine/log.h"
#include "engine/score_file.h"
#include "play/endgame.h"
#include "support/game.h"
#include "support/score_lock.h"
#include "support/score_read.h"
#include "support/small_disk.h"

namespace orb::scoretest {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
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
        EXPECT_TRUE(test::scoresStored(s));
    }
};

using Scores = scorefile::Scores;

inline const std::string kGood = "orbchess scores 1\nboard.a 4\nboard.b 1\n";

// Runs `work` in a child process as a user who owns nothing here (root may
// read and write every file): its exit status, 0 when `work` is true, 1 when
// it is false, 3 when privileges cannot be dropped here.
inline int asNobody(const std::function<bool()>& work) {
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

// A game against the computer whose games service keeps its scores in
// `file`, signed in (a second after the start) and ready to be won.
struct FileGame : test::Game {
    explicit FileGame(const fs::path& file) : Game(profiles::singleInfinity, 1, file) {
        seconds(1.5);
        EXPECT_TRUE(test::scoresRead(engine().games(), engine().clock().time()));
    }
    // A win, and what it hands the score worker done.
    void win() {
        test::win(c());
        settle();
    }
    // Until the score worker has done what it was handed.
    void settle() { EXPECT_TRUE(test::scoresStored(engine().games(), engine().clock().time())); }
    // `s` seconds of play, from and to a worker with nothing left to do.
    void play(double s) {
        settle();
        seconds(s);
        settle();
    }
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

inline const std::string kBoard = boards::infinityComputerBoard;

// Two games, one on each name of the score file, counting 20 wins each on
// `board` at the same moment.
inline void saveTogether(const fs::path& one, const fs::path& other, const std::string& board) {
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

using test::SmallDisk;
using test::LockHolder;

// The games service on its own, signed in, with its log kept for after it goes.
inline std::unique_ptr<GamesService> signedIn(Log& log, const fs::path& file) {
    auto s = std::make_unique<GamesService>(log, file);
    s->setLatency(0);
    s->initialise();
    s->activate();
    s->signIn({});
    EXPECT_TRUE(test::scoresRead(*s));
    return s;
}

// A journal file of the score file `file` with these digits, as a game
// writes one (without its temporary name: none is needed here).
inline fs::path writeJournal(const fs::path& file, uint64_t id, const std::string& lines) {
    char name[32];
    std::snprintf(name, sizeof name, ".wins.%016llx", static_cast<unsigned long long>(id));
    const fs::path p = file.string() + name;
    std::ofstream(p, std::ios::binary) << scorefile::kJournalHeader << "\n" << lines;
    return p;
}

}  // namespace orb::scoretest
