#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/score_file.h"
#include "engine/score_journal.h"

namespace orb::scorefile {

// The one thread that owns the score file, its lock and its journal. The
// game's thread hands it tasks (the start's read, wins to store, a try of
// what waits, the last try) and takes back, when it likes, what each found:
// nothing of the game's waits on the disk. Tasks run one at a time, in the
// order they were handed, so that no change of the file meets another of
// this game's. Wins handed while a read runs go to the journal from inside
// that read, at once, so that a slow disk keeps them no longer in memory
// than it takes to write one small file; they are stored by a change that
// follows. Wins that could not be stored go to the journal, else stay with
// the worker, which adds them to its next change.
class Worker {
public:
    using Clock = std::chrono::steady_clock;
    enum class Task { Start, Save, Last };
    // What one task found and did, or (`note`) what became of wins handed
    // while a read ran.
    struct Outcome {
        Task task = Task::Save;
        // The wins of every hand-over up to this number are in `update`'s
        // scores (a note: are those it tells of).
        uint64_t upTo = 0;
        bool note = false;
        int tasks = 0;  // the tasks handed that it answers (several folded into one change)
        Update update;  // the change made (`reached` false: none reached the file)
        bool ran = true;  // false: no change was tried (the disk too slow for the last try)
        std::optional<Journaled> journaled;  // the journal file tried for wins not stored
        Scores memory;  // the wins the worker holds that are on no disk, after it
    };

    Worker(std::filesystem::path file, std::vector<std::string> keep);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts the thread; until then tasks wait. Without a thread to be had,
    // each task runs at once on the thread that hands it or takes outcomes.
    void launch();
    // The start's read: the first task.
    void start();
    // Wins to store; their hand-over's number.
    uint64_t hand(const Scores& wins);
    // A try of what waits (and of a file that could not be read): it holds
    // every hand-over before it.
    void retry();
    // The last task: what runs gives up at `hurry`; then wins still in
    // memory go to the journal, and when `store`, a last try waits for the
    // lock until `lockUntil`.
    void finish(Clock::time_point hurry, Clock::time_point lockUntil, bool store);
    // Waits until `until` for the last task's outcome; false when it has
    // not come (the disk does not answer): the thread is then left to end
    // with the process, and writes nothing that could be lost.
    bool awaitLast(Clock::time_point until);
    // What the tasks have found since the last call.
    std::vector<Outcome> take();
    // Hand-overs so far.
    uint64_t handed() const { return seq_; }

private:
    struct State;
    static void run(const std::shared_ptr<State>& st);
    void queue(Task task, Scores wins);
    std::shared_ptr<State> st_;
    uint64_t seq_ = 0;
    bool launched_ = false, inline_ = false, finished_ = false;
};

}  // namespace orb::scorefile
