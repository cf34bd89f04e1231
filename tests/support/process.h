#pragma once

#include <chrono>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orb::test {

// The game run as a child process with its standard output and error read
// through a pipe, and with `input` its standard input written by `send`.
// Every wait has a deadline; a child still running when the object goes is
// killed.
class Process {
public:
    // `env` adds to (or replaces in) this process's environment, "NAME=value".
    explicit Process(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                     bool input = false) {
        int fds[2], in[2] = {-1, -1};
        if (pipe(fds) != 0) return;
        if (input && pipe2(in, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (input) posix_spawn_file_actions_adddup2(&actions, in[0], 0);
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
        if (posix_spawn(&pid_, ORB_EXE, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        fd_ = fds[0];
        if (input) close(in[0]);
        in_ = in[1];
    }
    ~Process() {
        endInput();
        kill();
        if (fd_ >= 0) close(fd_);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Reads until `text` has appeared in the output; false at the deadline or at its end.
    bool waitFor(const std::string& text, double seconds) {
        const auto end = deadline(seconds);
        while (output.find(text) == std::string::npos)
            if (!read(end)) return false;
        return true;
    }
    // A line to the child's standard input; false when it cannot take it.
    bool send(const std::string& line) {
        std::signal(SIGPIPE, SIG_IGN);  // a child gone ends the writes, not this process
        const std::string text = line + "\n";
        return in_ >= 0 && ::write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // The end of the child's standard input.
    void endInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    // Reads to the end and returns the exit status; -1 when the child had to be killed.
    int finish(double seconds) {
        const auto end = deadline(seconds);
        while (read(end)) {
        }
        if (std::chrono::steady_clock::now() >= end) {
            kill();
            return -1;
        }
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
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
        if (n <= 0) return false;
        output.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int fd_ = -1, in_ = -1;
};

}  // namespace orb::test
