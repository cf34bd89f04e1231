#include "engine/games.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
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

GamesService::~GamesService() {
    settle();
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
    if (file_) {
        std::vector<std::string> keep;
        for (const auto& board : boards_) keep.push_back(board.first);
        read_ = [file = *file_, keep] { return scorefile::load(file, keep); };
    }
    if (debugLog_) log_.info("games service initialised");
}

// The read starts at the first pump, the engine's first frame: by then the
// window and the libraries under it have started, so that no child one of
// them forks meets a thread of ours (a child forked while another thread
// holds the allocator's lock can wait for it for ever, and its parent with it).
void GamesService::beginRead(std::launch how) {
    if (!read_) return;
    loading_ = std::async(how, std::move(read_));
    read_ = nullptr;
}

void GamesService::settle() {
    beginRead(std::launch::deferred);  // needed before the first pump
    if (loading_.valid()) loadFile(loading_.get());
}

void GamesService::activate() { active_ = initialised_; }

void GamesService::signIn(std::function<void(bool)> done) {
    bool ok = active_;
    later([this, ok, done] {
        settle();  // the player's scores are there once signed in
        if (ok) {
            const char* user = std::getenv("USER");
            userId_ = user && *user ? user : "player";
            signedIn_ = true;
        }
        if (done) done(ok);
    });
}

void GamesService::loadScores(const std::string& board, std::function<void(const LoadResult&)> done) {
    settle();
    if (!signedIn_) {
        if (done) done(LoadResult{false, board, std::nullopt});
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
    settle();
    bool ok = signedIn_;
    auto it = scores_.find(board);
    const int64_t before = it == scores_.end() ? 0 : it->second;
    if (ok && score > before) {
        unsaved_[board] = scorefile::addScores(unsaved_[board], score - before);
        scores_[board] = score;
        if (!saveFile()) ok = false;
    }
    later([ok, done] {
        if (done) done(ok);
    });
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

void GamesService::pump(double now) {
    now_ = now;
    // On a thread of its own; where none can be had, when it is first needed.
    beginRead(std::launch::async | std::launch::deferred);
    if (loading_.valid() && loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) settle();
    if (!waiting_.empty() && fileUsable_ && now >= retryAt_) saveFile();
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
    if (u.read.longer) text += " (it passes the " + bytes + " bytes read of it)";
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

scorefile::Update GamesService::store(std::chrono::milliseconds wait) {
    scorefile::SaveOptions options{wait, {}};
    for (const auto& board : boards_) options.keep.push_back(board.first);
    scorefile::Update u = scorefile::save(*file_, unsaved_, options);
    if (u.written)
        for (const auto& board : u.saturated)
            log_.warn("the score on " + board + " is at the top of its range (" + std::to_string(INT64_MAX) +
                      ") and stays there");
    tellAside(u);
    // What the file holds now, other games' wins included, with ours.
    if (u.read.status != scorefile::Read::Status::Unusable) scores_ = u.scores;
    if (u.written) unsaved_.clear();
    return u;
}

unsigned GamesService::causeOf(int errorCode) {
    if (errorCode == ENOSPC || errorCode == EDQUOT) return Full;
    if (errorCode == EACCES || errorCode == EPERM || errorCode == EROFS) return Unwritable;
    return Failed;
}

void GamesService::noteWaiting(const scorefile::Update& u, unsigned journalCause, const std::string& journalError) {
    waiting_ = u.waiting;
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
