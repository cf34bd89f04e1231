#pragma once

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <spawn.h>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orb::test {

// The game run as a child process with its standard output and error read
// through a pipe. Every wait has a deadline; a child still running when the
// object goes is killed. The game leads a process group of its own, and
// whatever it forked that is still in the group when it ends, or when the
// object goes, is killed with it: nothing is left behind after a failure.
//
// A game started with `Input::Piped` reads its script from standard input as
// the test writes it (headless with no --script, or a window's
// `--script /dev/stdin`): the test then decides when it goes on, and when it
// leaves (`endInput`). A game waiting for its next line runs no frames, so
// one the other device still needs is kept going (`keepGoing`).
class Process {
public:
    enum class Input { None, Piped };
    // `env` adds to (or replaces in) this process's environment, "NAME=value".
    explicit Process(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                     Input input = Input::None) {
        // Close-on-exec: a game started later inherits no end of these
        // pipes, so that this game's input ends when the test closes it.
        int fds[2], in[2] = {-1, -1};
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        if (input == Input::Piped && pipe2(in, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (in[0] >= 0) {
            posix_spawn_file_actions_adddup2(&actions, in[0], 0);
            posix_spawn_file_actions_addclose(&actions, in[1]);
        }
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> all{ORB_EXE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> vars = env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            bool replaced = false;
            for (const std::string& mine : env) replaced = replaced || v.substr(0, v.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
            if (!replaced) vars.push_back(v);
        }
        std::vector<char*> envp;
        for (std::string& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawn(&pid_, ORB_EXE, &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fd_ = fds[0];
        if (in[0] >= 0) {
            // A game that has gone fails the test's writes, not the test.
            std::signal(SIGPIPE, SIG_IGN);
            close(in[0]);
            in_ = in[1];
        }
    }
    ~Process() {
        endInput();
        kill();
        if (fd_ >= 0) close(fd_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Reads until `text` has appeared in the output after its first `from`
    // characters; false at the deadline or at its end.
    bool waitFor(const std::string& text, double seconds, size_t from = 0) {
        const auto end = deadline(seconds);
        while (output.find(text, from) == std::string::npos)
            if (!read(end)) return false;
        return true;
    }

    // Lines for a piped game's script; false when the game cannot take them.
    bool say(const std::string& lines) {
        size_t done = 0;
        while (in_ >= 0 && done < lines.size()) {
            const ssize_t n = ::write(in_, lines.data() + done, lines.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        return done == lines.size();
    }
    // One line of the script.
    bool send(const std::string& line) { return say(line + "\n"); }
    // The script's end: the game leaves once it has played what it was given.
    void endInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }

    // What a waiting game is asked again and again while it is kept going: a
    // command whose reply is one line starting with `name` (a `label`,
    // `object` or `get` of that name).
    void setQuestion(const std::string& command, const std::string& name) {
        question_ = command;
        questionName_ = name;
        asked_ = false;
    }
    // No question after the one asked; `answered` once its reply has come.
    void stopAsking() { question_.clear(); }
    bool answered() const { return !asked_; }
    // Once the game has answered the question (or was never asked), a few
    // more frames and the question again; then reads what has come within
    // `ms`. The last complete answer is `answer`.
    void keepGoing(int ms = 10) {
        if (asked_)
            if (auto a = replyAfter(questionName_, askedFrom_)) {
                answer = *a;
                asked_ = false;
            }
        if (!asked_ && !question_.empty()) {
            askedFrom_ = output.size();
            asked_ = true;
            say("frames 6\n" + question_ + "\n");
        }
        if (fd_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        read(Clock::now() + std::chrono::milliseconds(ms));
    }
    std::string answer;
    // Ends a piped script, reads to the end and returns the exit status; -1
    // when the child had to be killed.
    int finish(double seconds) {
        endInput();
        const auto end = deadline(seconds);
        while (read(end)) {
        }
        if (std::chrono::steady_clock::now() >= end) {
            kill();
            return -1;
        }
        while (pid_ > 0 && !exited()) {
            if (std::chrono::steady_clock::now() >= end) {
                kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return status_ && WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1;
    }
    // Asks the game to end, as a desktop's session does (or, with SIGINT, a terminal).
    void terminate(int sig = SIGTERM) {
        if (pid_ > 0) ::kill(pid_, sig);
    }
    void kill() {
        if (pid_ <= 0) return;
        endGroup();
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Whether the game has ended (and then its status is kept): what it
    // forked and left in its group is killed, and it is reaped.
    bool exited() {
        if (status_) return true;
        if (pid_ <= 0) return false;
        siginfo_t info{};
        // Seen without reaping it, so that its group's number stays its own
        // until the rest of the group is gone.
        if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid_)
            return false;
        endGroup();
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_) status_ = status;
        pid_ = -1;
        return status_.has_value();
    }
    // Reads what the game prints for `ms`.
    void readFor(int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (read(end)) {
        }
        std::this_thread::sleep_until(end);  // once its output has ended
    }
    // Reads to the end of the output, for at most `seconds`.
    void readToEnd(double seconds) {
        const auto end = deadline(seconds);
        while (read(end)) {
        }
    }
    // How the game stands and all it has printed, for a failure's message.
    std::string report() const {
        std::string how = "the game is still running";
        if (status_ && WIFEXITED(*status_)) how = "the game exited with status " + std::to_string(WEXITSTATUS(*status_));
        if (status_ && WIFSIGNALED(*status_)) how = "the game was ended by signal " + std::to_string(WTERMSIG(*status_));
        return how + "; its output:\n" + output;
    }

    std::string output;

private:
    using Clock = std::chrono::steady_clock;
    static Clock::time_point deadline(double seconds) {
        return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    // Reads what is there; false at the end of the output or the deadline.
    bool read(Clock::time_point end) {
        if (fd_ < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) {  // the end: the game has gone
            close(fd_);
            fd_ = -1;
            return false;
        }
        output.append(buffer, static_cast<size_t>(n));
        return true;
    }

    // The line starting with `name` printed after the first `from`
    // characters, once it has ended: a label's text may hold line breaks
    // within its quotes.
    std::optional<std::string> replyAfter(const std::string& name, size_t from) const {
        for (size_t at = output.find(name + " ", from); at != std::string::npos; at = output.find(name + " ", at + 1)) {
            if (at > 0 && output[at - 1] != '\n') continue;
            bool quoted = false;
            for (size_t i = at; i < output.size(); ++i) {
                if (output[i] == '"') quoted = !quoted;
                if (output[i] == '\n' && !quoted) return output.substr(at, i - at);
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    // Kills the game and every process left in its group.
    void endGroup() const { ::kill(-pid_, SIGKILL); }

    pid_t pid_ = -1;
    std::optional<int> status_;  // once it has ended, as waitpid gave it
    int fd_ = -1, in_ = -1;
    std::string question_, questionName_;
    bool asked_ = false;
    size_t askedFrom_ = 0;
};

// Keeps every game in `playing` going until `done` holds; false after
// `seconds` of real time.
inline bool keepGoingUntil(const std::vector<Process*>& playing, const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        for (Process* p : playing) p->keepGoing();
    }
    return true;
}

}  // namespace orb::test
