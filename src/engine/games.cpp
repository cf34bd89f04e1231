#include "engine/games.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/log.h"
#include "engine/score_file.h"

namespace orb {

std::optional<std::filesystem::path> defaultScoreFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else if (home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return std::nullopt;
    return base / "orbchess" / "scores";
}

GamesService::GamesService(Log& log, std::optional<std::filesystem::path> scoreFile)
    : log_(log), file_(std::move(scoreFile)) {}

namespace {

std::string winList(const scorefile::Scores& wins) {
    std::string text;
    for (const auto& [board, won] : wins) text += (text.empty() ? "" : ", ") + board + " +" + std::to_string(won);
    return text;
}

int64_t count(const scorefile::Scores& wins) {
    int64_t n = 0;
    for (const auto& [board, won] : wins) n = scorefile::addScores(n, won);
    return n;
}

std::string wins(int64_t n) { return std::to_string(n) + (n == 1 ? " win" : " wins"); }

}  // namespace

// The start's read, shared with its thread, which may outlive the service
// when a read of the disk hangs.
struct GamesService::StartRead {
    std::atomic<bool> giveUp{false};
    std::atomic<bool> done{false};
    scorefile::Update result;  // whole once `done`
};

GamesService::~GamesService() {
    if (reading_) {
        launchRead();  // a service that never pumped
        // A read about to end ends as usual, storing the journal's wins; a
        // slow one gives up, or is left to the process's end.
        auto waitForRead = [r = reading_] {
            const auto until = std::chrono::steady_clock::now() + kGiveUpWait;
            while (!r->done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        waitForRead();
        reading_->giveUp.store(true, std::memory_order_relaxed);
        waitForRead();
        if (!reading_->done.load(std::memory_order_acquire) || reading_->result.gaveUp) {
            leaveDuringRead();
            return;
        }
        settle();
    }
    // A last try for wins waiting (a disk that was full, another game's
    // lock), waiting a little for the lock.
    if (!file_ || (waiting_.empty() && unsaved_.empty())) return;
    if (!fileUsable_) {
        log_.warn("these wins could not be saved (the score file cannot be used): " + winList(unsaved_) +
                  "; they are lost");
        return;
    }
    const scorefile::Update u = store(kExitWait);
    if (u.waiting.empty()) return;
    // What is on the disk beside the file: the journal's, and what goes to it now.
    scorefile::Scores kept = u.journaled;
    std::string lost;
    if (!unsaved_.empty()) {
        const scorefile::Journaled j = scorefile::journal(*file_, unsaved_);
        if (j.path) {
            for (const auto& [board, won] : unsaved_) kept[board] = scorefile::addScores(kept[board], won);
            unsaved_.clear();
        } else {
            lost = j.error;
        }
    }
    if (!kept.empty())
        log_.warn("these wins are not stored yet (" + u.error + "): " + winList(kept) +
                  "; they are kept beside the score file and the next game stores them");
    if (!unsaved_.empty())
        log_.warn("these wins could not be saved (" + u.error + ") nor kept beside the score file (" + lost +
                  "): " + winList(unsaved_) + "; they are lost");
}

void GamesService::initialise() {
    if (initialised_) return;
    initialised_ = true;
    if (file_) startRead();
    if (debugLog_) log_.info("games service initialised");
}

void GamesService::startRead() {
    std::vector<std::string> keep;
    for (const auto& board : boards_) keep.push_back(board.first);
    reading_ = std::make_shared<StartRead>();
    readTask_ = [r = reading_, file = *file_, keep] {
        r->result = scorefile::load(file, keep, &r->giveUp);
        r->done.store(true, std::memory_order_release);
    };
}

// The read's thread starts at the first pump, the engine's first frame: by
// then the window and the libraries under it have started, so that no child
// one of them forks meets a thread of ours (a child forked while another
// thread holds the allocator's lock can wait for it for ever, and its parent
// with it). Until then the service acts as while the read runs.
void GamesService::launchRead() {
    if (!readTask_) return;
    const std::function<void()> read = std::move(readTask_);
    readTask_ = nullptr;
    try {
        std::thread(read).detach();
    } catch (const std::system_error&) {
        read();  // no thread to be had: at once
    }
}

void GamesService::settle() {
    if (!reading_ || !reading_->done.load(std::memory_order_acquire)) return;
    const std::shared_ptr<StartRead> r = std::move(reading_);
    // What waits is told afresh from what the read found.
    holdup_ = 0;
    inMemory_ = false;
    waiting_.clear();  // the read's time is laid on it again below
    loadFile(r->result);
    addReadTime(r->result);
}

void GamesService::activate() { active_ = initialised_; }

void GamesService::signIn(std::function<void(bool)> done) {
    bool ok = active_;
    later([this, ok, done] {
        if (ok) {
            const char* user = std::getenv("USER");
            userId_ = user && *user ? user : "player";
            signedIn_ = true;
        }
        if (done) done(ok);
    });
}

void GamesService::loadScores(const std::string& board, std::function<void(const LoadResult&)> done) {
    if (!signedIn_) {
        if (done) done(LoadResult{false, board, std::nullopt});
        return;
    }
    if (reading_) {
        // Answered once the read is done, as the score stood now.
        const auto it = readGained_.find(board);
        readLoads_.push_back({board, it == readGained_.end() ? 0 : it->second, std::move(done)});
        return;
    }
    // The answer holds the scores as they stood when they were asked for.
    LoadResult r{true, board, std::nullopt};
    auto it = scores_.find(board);
    if (it != scores_.end()) r.entry = Entry{userId_, std::to_string(it->second), it->second};
    later([r, done] {
        if (done) done(r);
    });
}

void GamesService::reportScore(int64_t score, const std::string& board, std::function<void(bool)> done) {
    bool ok = signedIn_;
    auto it = scores_.find(board);
    const int64_t before = it == scores_.end() ? 0 : it->second;
    if (ok && reading_) {
        int64_t& claim = readClaims_[board];
        claim = std::max(claim, score);
    } else if (ok && score > before) {
        unsaved_[board] = scorefile::addScores(unsaved_[board], score - before);
        waiting_[board] = scorefile::addScores(waiting_[board], score - before);
        scores_[board] = score;
        if (!saveFile()) ok = false;
    }
    later([ok, done] {
        if (done) done(ok);
    });
}

void GamesService::addWin(const std::string& board) {
    if (!signedIn_) return;
    if (reading_) return holdWin(board);
    unsaved_[board] = scorefile::addScores(unsaved_[board], 1);
    waiting_[board] = scorefile::addScores(waiting_[board], 1);
    scores_[board] = scorefile::addScores(scores_[board], 1);
    saveFile();
}

void GamesService::showLeaderboard() {
    overlay_ = true;
    ++overlayRequests_;
}

void GamesService::registerBoard(const std::string& id, const std::string& title) {
    for (const auto& b : boards_)
        if (b.first == id) return;
    boards_.emplace_back(id, title);
}

std::optional<int64_t> GamesService::score(const std::string& board) const {
    auto it = scores_.find(board);
    if (it == scores_.end()) return std::nullopt;
    return it->second;
}

void GamesService::later(std::function<void()> fn) { queue_.emplace_back(now_ + latency_, std::move(fn)); }

int64_t GamesService::winsWaiting() const { return count(waiting_); }

std::string GamesService::waitingLine() const {
    const int64_t n = winsWaiting();
    if (n == 0) return {};
    // Every cause, the disk's before another game's lock.
    static constexpr std::pair<unsigned, const char*> kCauses[] = {
        {Reading, "the score file is being read"},
        {Full, "the disk is full"},
        {Unwritable, "the folder cannot be written"},
        {Failed, "the score file cannot be written"},
        {Unusable, "the score file cannot be used"},
        {Locked, "another game holds the score file"},
    };
    std::vector<const char*> why;
    for (const auto& [bit, text] : kCauses)
        if (holdup_ & bit) why.push_back(text);
    if (why.empty()) why.push_back("the score file cannot be written");
    std::string line = wins(n) + (n == 1 ? " is" : " are") + " not stored yet: ";
    for (size_t i = 0; i < why.size(); ++i)
        line += (i == 0 ? "" : i + 1 == why.size() ? " and " : ", ") + std::string(why[i]);
    // Where they are.
    const int64_t memory = std::min(count(unsaved_), n), disk = n - memory;
    if (memory == 0)
        line += n == 1 ? "; it is kept beside the score file" : "; they are kept beside the score file";
    else if (disk == 0)
        line += n == 1 ? "; it is only in memory" : "; they are only in memory";
    else
        line += "; " + std::to_string(disk) + " kept beside the score file, " + std::to_string(memory) +
                " only in memory";
    return line;
}

std::string GamesService::readingLine() const {
    return reading_ ? "Your wins are being read from the score file" : std::string();
}

void GamesService::pump(double now) {
    now_ = now;
    launchRead();
    settle();
    if (!waiting_.empty() && fileUsable_ && !reading_ && now >= retryAt_) saveFile();
    for (size_t i = 0; i < queue_.size();) {
        if (queue_[i].first <= now + 1e-9) {
            auto fn = std::move(queue_[i].second);
            queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
            fn();  // may queue more
        } else {
            ++i;
        }
    }
}

namespace {

// Why the file is to be kept aside, for the log: its damaged lines, or the
// bound a save would take it past.
std::string asideReason(const std::string& name, const scorefile::Update& u) {
    const std::string bytes = std::to_string(scorefile::kMaxFileSize);
    if (u.read.damaged == 0) return "the score file " + name + " would pass " + bytes + " bytes";
    std::string text = "the score file " + name + " has " + std::to_string(u.read.damaged) + " damaged line(s)";
    if (u.read.cut == scorefile::Read::Cut::Size)
        text += " (it is not read past " + std::to_string(scorefile::kMaxReadSize) + " bytes)";
    else if (u.read.cut == scorefile::Read::Cut::Time)
        text += " (its read was too slow to go on past " + std::to_string(scorefile::kMaxReadTime.count()) + " s)";
    else if (u.read.longer)
        text += " (it passes the " + bytes + " bytes read of it)";
    return text;
}

}  // namespace

void GamesService::tellAside(const scorefile::Update& u) {
    if (!u.aside || !u.written) return;
    std::string text = asideReason(file_->string(), u) + ": the whole file is kept as " + u.aside->string() +
                       " and its " + std::to_string(u.scores.size()) + " good score(s) are written back";
    if (!u.left.empty())
        text += "; the scores of " + std::to_string(u.left.size()) + " other board(s) are left out, to keep it within " +
                std::to_string(scorefile::kMaxFileSize) + " bytes";
    log_.warn(text);
}

void GamesService::loadFile(const scorefile::Update& u) {
    const std::string name = file_->string();
    for (const auto& j : u.unreadable)
        log_.warn("the journal file " + j.path.string() + " " + j.why + ": it is left as it is");
    for (const auto& p : u.removed) log_.info("removed the leftover temporary file " + p.string() + " of a save that never ended");
    if (u.read.status == scorefile::Read::Status::Unusable) {
        // Left as it is: scores are kept in memory only while the game runs.
        fileUsable_ = false;
        log_.warn("the score file " + name + " cannot be used (" + u.read.reason +
                  "); scores are kept until the game ends and the file is left as it is");
        return;
    }
    scores_ = u.scores;
    if (u.journals > 0)
        log_.info("stored the wins of " + std::to_string(u.journals) + " journal file(s) beside the score file " + name);
    noteWaiting(u);
    if (u.read.damaged == 0 && u.left.empty()) {
        // Another game's lock matters only when there is something to tidy.
        if (!u.error.empty() && !u.busy) log_.warn("the score file " + name + " is read, but " + u.error);
        return;
    }
    if (u.written) {
        tellAside(u);
        return;
    }
    // The file stays where it is, read again at the next start; every save
    // tries again to keep it aside and write its good scores back.
    log_.warn(asideReason(name, u) + (u.aside ? ": the whole file is kept as " + u.aside->string() : "") +
              ", but its good scores could not be written back (" + u.error +
              "); the file is left as it is and each save tries again");
}

void GamesService::holdWin(const std::string& board) {
    const scorefile::Scores win{{board, 1}};
    readGained_[board] = scorefile::addScores(readGained_[board], 1);
    waiting_[board] = scorefile::addScores(waiting_[board], 1);
    // On the disk at once: a game killed before the read is done keeps it.
    const scorefile::Journaled j = scorefile::journal(*file_, win);
    unsigned cause = Reading;
    if (j.path) {
        readJournaled_.emplace_back(j.id, win);
    } else {
        unsaved_[board] = scorefile::addScores(unsaved_[board], 1);
        cause |= causeOf(j.errorCode);
    }
    const bool memory = !unsaved_.empty();
    if (cause == holdup_ && memory == inMemory_) return;
    holdup_ = cause;
    inMemory_ = memory;
    if (!memory)
        log_.info("the score file " + file_->string() +
                  " is being read: the wins are kept beside it and stored once it is read");
    else
        log_.warn("the score file " + file_->string() + " is being read, and " + wins(count(unsaved_)) +
                  (count(unsaved_) == 1 ? " is only in memory, as it" : " are only in memory, as they") +
                  " cannot be kept beside it (" + j.error + "), until it is read");
}

void GamesService::addReadTime(const scorefile::Update& u) {
    // Of the wins counted meanwhile, those of the journal files the read
    // found are in its scores already; the others wait, on the disk or in
    // memory, and are stored by the next save.
    const std::set<std::string> counted(u.counted.begin(), u.counted.end());
    scorefile::Scores found;
    for (const auto& [id, won] : readJournaled_)
        if (counted.count(id))
            for (const auto& [board, n] : won) found[board] = scorefile::addScores(found[board], n);
    scorefile::Scores stored = scores_;  // the scores as they stood before the read's time
    for (const auto& [board, n] : found) stored[board] = std::max<int64_t>(0, stored[board] - n);
    for (const auto& [board, n] : readGained_) {
        const int64_t rest = n - (found.count(board) ? found.at(board) : 0);
        if (rest <= 0) continue;
        scores_[board] = scorefile::addScores(scores_[board], rest);
        waiting_[board] = scorefile::addScores(waiting_[board], rest);
    }
    // Reports of the read's time: a score above what is known is new wins.
    for (const auto& [board, claim] : readClaims_) {
        const int64_t before = scores_.count(board) ? scores_.at(board) : 0;
        if (claim <= before) continue;
        unsaved_[board] = scorefile::addScores(unsaved_[board], claim - before);
        waiting_[board] = scorefile::addScores(waiting_[board], claim - before);
        scores_[board] = claim;
    }
    for (AskedLoad& a : readLoads_) {
        LoadResult r{true, a.board, std::nullopt};
        const auto it = stored.find(a.board);
        if (it != stored.end() || a.gained > 0)
            r.entry = Entry{userId_, "", scorefile::addScores(it == stored.end() ? 0 : it->second, a.gained)};
        if (r.entry) r.entry->formattedScore = std::to_string(r.entry->score);
        later([r, done = std::move(a.done)] {
            if (done) done(r);
        });
    }
    readGained_.clear();
    readJournaled_.clear();
    readClaims_.clear();
    readLoads_.clear();
    holdup_ &= ~static_cast<unsigned>(Reading);
    if (!waiting_.empty()) retryAt_ = now_;  // stored at once
}

void GamesService::leaveDuringRead() {
    // The thread gives up at its next step, or the process ends under it:
    // it writes nothing more either way.
    std::string lost;
    if (!unsaved_.empty()) {
        const scorefile::Journaled j = scorefile::journal(*file_, unsaved_);
        if (j.path)
            unsaved_.clear();
        else
            lost = j.error;
    }
    if (!unsaved_.empty())
        log_.warn("the score file was still being read, and these wins could not be kept beside it (" + lost +
                  "): " + winList(unsaved_) + "; they are lost");
    else if (!waiting_.empty())
        log_.info("the score file was still being read: these wins are kept beside it and the next game stores them: " +
                  winList(waiting_));
    else
        log_.info("the score file was still being read: the read is given up");
}

scorefile::Update GamesService::store(std::chrono::milliseconds wait) {
    scorefile::SaveOptions options{wait, {}};
    for (const auto& board : boards_) options.keep.push_back(board.first);
    scorefile::Update u = scorefile::save(*file_, unsaved_, options);
    if (u.written)
        for (const auto& board : u.saturated)
            log_.warn("the score on " + board + " is at the top of its range (" + std::to_string(INT64_MAX) +
                      ") and stays there");
    tellAside(u);
    // What the file holds now, other games' wins included, with ours. A
    // change that never reached the file says nothing of it: the scores stay
    // as they were known, with the wins that wait.
    if (u.reached && u.read.status != scorefile::Read::Status::Unusable) scores_ = u.scores;
    if (u.written) unsaved_.clear();
    return u;
}

unsigned GamesService::causeOf(int errorCode) {
    if (errorCode == ENOSPC || errorCode == EDQUOT) return Full;
    if (errorCode == EACCES || errorCode == EPERM || errorCode == EROFS) return Unwritable;
    return Failed;
}

void GamesService::noteWaiting(const scorefile::Update& u, unsigned journalCause, const std::string& journalError) {
    // A change that never reached the file leaves what waits as it was known.
    if (u.reached) waiting_ = u.waiting;
    unsigned now = 0;
    if (!waiting_.empty()) {
        if (u.busy)
            now = Locked;
        else if (u.read.status == scorefile::Read::Status::Unusable)
            now = Unusable;
        else
            now = causeOf(u.errorCode);
        now |= journalCause;
        retryAt_ = now_ + kRetrySeconds;
    }
    const bool memory = !waiting_.empty() && !unsaved_.empty();
    const unsigned before = std::exchange(holdup_, now);
    const bool same = now == before && memory == inMemory_;
    inMemory_ = memory;
    if (same) return;
    const std::string name = file_->string();
    // Where the wins are: beside the file, or (some of them) only in memory, and why.
    const int64_t held = count(unsaved_), beside = count(waiting_) - held;
    const std::string inMemory =
        wins(held) + (held == 1 ? " is only in memory, as it" : " are only in memory, as they") +
        " cannot be kept beside the score file either (" + journalError +
        "), and tried again every few seconds until stored" +
        (beside > 0 ? "; " + wins(beside) + (beside == 1 ? " is" : " are") + " kept beside the score file" : "");
    if (now == Locked && !memory)
        log_.info("the score file " + name + " is locked by another game: the wins are kept beside it and stored once it is free");
    else if (u.busy)
        log_.warn("the score file " + name + " is locked by another game, and " + inMemory);
    else if (now != 0 && !memory)
        log_.warn("could not save the scores: " + u.error +
                  "; the wins are kept beside the score file and tried again every few seconds");
    else if (now != 0)
        log_.warn("could not save the scores: " + u.error + "; " + inMemory);
    else if (before == Locked)
        log_.info("the score file " + name + " is free again: the wins kept are saved");
    else
        log_.info("the score file " + name + " can be written again: the wins kept are saved");
}

bool GamesService::saveFile() {
    if (!file_) {
        unsaved_.clear();  // memory is where they are kept
        waiting_.clear();
        return true;
    }
    if (!fileUsable_) {
        log_.once("scores-not-saved", LogLevel::Warning, "scores are not saved: the score file cannot be used");
        waiting_ = unsaved_;
        holdup_ = Unusable;
        inMemory_ = true;
        return false;
    }
    const scorefile::Update u = store({});
    unsigned journalCause = 0;
    std::string journalError;
    if (!u.written && !unsaved_.empty()) {
        // On the disk before anything waits: the journal, for whichever game
        // next has the lock.
        const scorefile::Journaled j = scorefile::journal(*file_, unsaved_);
        if (j.path) {
            unsaved_.clear();
        } else {
            journalCause = causeOf(j.errorCode);
            journalError = j.error;
        }
    }
    noteWaiting(u, journalCause, journalError);
    return unsaved_.empty();
}

}  // namespace orb
