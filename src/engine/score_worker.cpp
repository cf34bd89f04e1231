// The score worker: its thread, its queue of tasks and what each task does.
#include "engine/score_worker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace orb::scorefile {

namespace {

// A read of the file that took this long (or a change that gave up) marks
// the disk as slow: wins then go to the journal before the next change
// reads the file.
constexpr std::chrono::milliseconds kSlow{250};

void add(Scores& to, const Scores& wins) {
    for (const auto& [board, won] : wins) to[board] = addScores(to[board], won);
}

// Takes `wins` back out of `from`, board by board.
void takeAway(Scores& from, const Scores& wins) {
    for (const auto& [board, won] : wins) {
        const auto it = from.find(board);
        if (it == from.end()) continue;
        it->second -= std::min(it->second, won);
        if (it->second == 0) from.erase(it);
    }
}

int64_t ticks(Worker::Clock::time_point t) { return t.time_since_epoch().count(); }

}  // namespace

struct Worker::State {
    struct Job {
        Task task;
        uint64_t seq;
        Scores wins;
        int tasks = 1;       // the tasks handed folded into it (none: the worker's own)
        bool store = false;  // the last task: try the file
    };
    std::mutex m;
    std::condition_variable cv;
    std::deque<Job> jobs;
    std::vector<Outcome> out;
    bool lastDone = false;
    // The change that runs gives up from this moment on (ticks of Clock).
    std::atomic<int64_t> giveUpAt{INT64_MAX};
    Clock::time_point lockUntil;

    // The worker's own, touched by its thread alone.
    const std::filesystem::path file;
    const std::vector<std::string> keep;
    Scores memory;  // wins on no disk
    Place place;    // where the file was found
    bool slow = false;
    bool again = false;  // wins went to the journal during a read: a change is to store them
    uint64_t againUpTo = 0;
    int againTasks = 0;  // the tasks handed that it answers

    State(std::filesystem::path f, std::vector<std::string> k) : file(std::move(f)), keep(std::move(k)) {}

    Watch watch() {
        return Watch{[this] { return ticks(Clock::now()) >= giveUpAt.load(std::memory_order_relaxed); },
                     [this] { meanwhile(); }};
    }
    void post(Outcome o) {
        const std::lock_guard<std::mutex> lock(m);
        out.push_back(std::move(o));
    }
    // Between the steps of a read: wins handed meanwhile go to the journal now.
    void meanwhile() {
        Outcome o;
        o.note = true;
        Scores fresh;
        {
            const std::lock_guard<std::mutex> lock(m);
            for (auto it = jobs.begin(); it != jobs.end();) {
                if (it->task != Task::Save) {
                    ++it;
                    continue;
                }
                add(fresh, it->wins);
                o.upTo = std::max(o.upTo, it->seq);
                againTasks += it->tasks;
                it = jobs.erase(it);
            }
        }
        if (o.upTo == 0) return;  // (answered by the change that stores them)
        again = true;
        againUpTo = std::max(againUpTo, o.upTo);
        if (!fresh.empty()) {
            o.journaled = journal(file, fresh, place);
            if (!o.journaled->path) add(memory, fresh);
        }
        o.memory = memory;
        post(std::move(o));
    }
    void notePlace(const Update& u) {
        if (u.reached && u.place.folder) place = u.place;
    }
    // Wins in memory to the journal; false when they could not go.
    void toJournal(Outcome& o) {
        if (memory.empty()) return;
        o.journaled = journal(file, memory, place);
        if (o.journaled->path) memory.clear();
    }
    // A change of the file with the wins in memory, then the journal for
    // those it could not store.
    void change(Outcome& o, std::chrono::milliseconds wait) {
        if (slow && !memory.empty()) {
            // Said at once: the change may read for a while.
            toJournal(o);
            Outcome n;
            n.note = true;
            n.upTo = o.upTo;
            n.journaled = o.journaled;
            n.memory = memory;
            post(std::move(n));
        }
        const Scores wins = memory;  // the journal may take more during the read
        o.update = save(file, wins, SaveOptions{wait, keep, place, watch()});
        slow = o.update.gaveUp || o.update.read.took >= kSlow;
        notePlace(o.update);
        if (o.update.written) takeAway(memory, wins);
        if (!o.update.written) toJournal(o);
        o.memory = memory;
    }
    Outcome perform(Job& job) {
        Outcome o;
        o.task = job.task;
        o.upTo = job.seq;
        o.tasks = job.tasks;
        if (job.task == Task::Start) {
            o.update = load(file, keep, watch());
            slow = o.update.gaveUp || o.update.read.took >= kSlow;
            notePlace(o.update);
            o.memory = memory;
            return o;
        }
        add(memory, job.wins);
        if (job.task == Task::Save) {
            change(o, std::chrono::milliseconds(0));
            return o;
        }
        // The last try: the wait for the lock, and how long its change may run.
        giveUpAt.store(ticks(lockUntil + kSlow), std::memory_order_relaxed);
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(lockUntil - Clock::now());
        if (!job.store || slow) {
            // A disk too slow for a change in the time left: the journal keeps the wins.
            toJournal(o);
            o.ran = false;
            o.memory = memory;
            return o;
        }
        change(o, std::max(wait, std::chrono::milliseconds(0)));
        return o;
    }
    // The next job, with those after it folded in: wins to store go with
    // the next change, and all of them with the last.
    bool next(Job& job) {
        std::unique_lock<std::mutex> lock(m);
        if (again && jobs.empty()) {
            jobs.push_front({Task::Save, againUpTo, {}, againTasks});
        } else if (again) {
            jobs.front().seq = std::max(jobs.front().seq, againUpTo);
            jobs.front().tasks += againTasks;
        }
        again = false;
        againTasks = 0;
        if (jobs.empty()) return false;
        job = std::move(jobs.front());
        jobs.pop_front();
        if (job.task == Task::Start) return true;
        const bool last = std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.task == Task::Last; });
        while (!jobs.empty() && (last || jobs.front().task == Task::Save)) {
            add(job.wins, jobs.front().wins);
            job.seq = std::max(job.seq, jobs.front().seq);
            job.tasks += jobs.front().tasks;
            if (jobs.front().task == Task::Last) {
                job.task = Task::Last;
                job.store = jobs.front().store;
            }
            jobs.pop_front();
        }
        return true;
    }
    // Runs the jobs queued; true once the last is done.
    bool drain() {
        Job job;
        while (next(job)) {
            Outcome o = perform(job);
            const std::lock_guard<std::mutex> lock(m);
            out.push_back(std::move(o));
            if (job.task == Task::Last) {
                lastDone = true;
                cv.notify_all();
                return true;
            }
        }
        return false;
    }
};

Worker::Worker(std::filesystem::path file, std::vector<std::string> keep)
    : st_(std::make_shared<State>(std::move(file), std::move(keep))) {}

Worker::~Worker() {
    if (!launched_ || inline_) return;
    // The thread ends after the last task; one that never got there (the
    // disk does not answer) holds its own share of the state.
    finish(Clock::now(), Clock::now(), false);
}

void Worker::run(const std::shared_ptr<State>& st) {
    for (;;) {
        if (st->drain()) return;
        std::unique_lock<std::mutex> lock(st->m);
        st->cv.wait(lock, [&] { return !st->jobs.empty() || st->again; });
    }
}

void Worker::launch() {
    if (launched_) return;
    launched_ = true;
    try {
        std::thread([st = st_] { run(st); }).detach();
    } catch (const std::system_error&) {
        inline_ = true;  // no thread to be had: each task at once
        st_->drain();
    }
}

void Worker::queue(Task task, Scores wins) {
    {
        const std::lock_guard<std::mutex> lock(st_->m);
        st_->jobs.push_back({task, seq_, std::move(wins)});
    }
    st_->cv.notify_all();
    if (inline_) st_->drain();
}

void Worker::start() { queue(Task::Start, {}); }

uint64_t Worker::hand(const Scores& wins) {
    ++seq_;
    queue(Task::Save, wins);
    return seq_;
}

void Worker::retry() { queue(Task::Save, {}); }

void Worker::finish(Clock::time_point hurry, Clock::time_point lockUntil, bool store) {
    if (std::exchange(finished_, true)) return;
    {
        const std::lock_guard<std::mutex> lock(st_->m);
        st_->lockUntil = lockUntil;
        st_->giveUpAt.store(ticks(hurry), std::memory_order_relaxed);
        State::Job last{Task::Last, seq_, {}, 1, store};
        st_->jobs.push_back(std::move(last));
    }
    st_->cv.notify_all();
    launch();
    if (inline_) st_->drain();
}

bool Worker::awaitLast(Clock::time_point until) {
    std::unique_lock<std::mutex> lock(st_->m);
    return st_->cv.wait_until(lock, until, [&] { return st_->lastDone; });
}

std::vector<Worker::Outcome> Worker::take() {
    const std::lock_guard<std::mutex> lock(st_->m);
    return std::exchange(st_->out, {});
}

}  // namespace orb::scorefile
