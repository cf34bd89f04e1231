// The score file never loses a score: every kind of file that may stand where
// the scores are kept, read at start-up, then a new score reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/games.h"
#include "engine/log.h"
#include "engine/score_file.h"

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
        s.pump(0);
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
        for (const auto& e : fs::directory_iterator(d.root))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

// What stands there but cannot be read as a score file is never replaced:
// the scores of the session are kept in memory only.
TEST(ScoreStore, WhatCannotBeReadIsLeftUntouched) {
    struct Unusable {
        const char* name;
        void (*make)(const fs::path&);
    };
    const Unusable cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"character device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"unreadable", [](const fs::path& p) {
             std::ofstream(p) << kGood;
             fs::permissions(p, fs::perms::none);
         }},
    };
    for (const Unusable& t : cases) {
        SCOPED_TRACE(t.name);
        Dir d;
        const fs::path file = d.root / "scores";
        t.make(file);
        const bool unreadable = std::string(t.name) == "unreadable";
        if (unreadable && ::geteuid() == 0) {
            // Root reads every file: judge as a user who may not.
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
                Service svc(file);
                svc.report(7, "board.c");
                _exit(svc.s.scores().size() == 1 && svc.log.contains("cannot be used") ? 0 : 1);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot drop privileges here";
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            Service svc(file);
            EXPECT_TRUE(svc.s.scores().empty());
            EXPECT_TRUE(svc.log.contains("cannot be used"));
            svc.report(7, "board.c");
            EXPECT_EQ(svc.s.scores().at("board.c"), 7);  // kept for the session
        }
        EXPECT_TRUE(d.asides().empty());
        if (unreadable) {
            fs::permissions(file, fs::perms::owner_all);
            EXPECT_EQ(slurp(file), kGood);
        } else if (std::string(t.name) == "directory") {
            EXPECT_TRUE(fs::is_directory(file / "inside"));
        } else {
            EXPECT_FALSE(fs::is_regular_file(file));
        }
    }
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

}  // namespace
}  // namespace orb
