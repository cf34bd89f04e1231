// The games service's side of the score worker: the wins it hands over,
// what it makes of each outcome, the lines that say what waits and why, and
// what is left when the service goes.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "engine/games.h"
#include "engine/log.h"

namespace orb {

namespace {

using Worker = scorefile::Worker;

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

void add(scorefile::Scores& to, const scorefile::Scores& wins) {
    for (const auto& [board, won] : wins) to[board] = scorefile::addScores(to[board], won);
}

// Whether a change found what the file holds.
bool knows(const scorefile::Update& u) {
    using Status = scorefile::Read::Status;
    return u.reached && (u.read.status == Status::Read || u.read.status == Status::Missing);
}

}  // namespace

GamesService::~GamesService() {
    if (!worker_) return;
    takeOutcomes();
    // What runs gets a moment to end; the last try stores what waits,
    // waiting a little for another game's lock, and keeps in the journal what
    // it cannot store. However the disk answers, the service goes soon after.
    const auto now = Worker::Clock::now();
    worker_->finish(now + kGiveUpWait, now + kExitWait, !waiting_.empty() && fileUsable_);
    const bool answered = worker_->awaitLast(now + kExitWait + kLastWait);
    if (answered) takeOutcomes();
    tellLeft(answered);
}

void GamesService::hand(const scorefile::Scores& won) {
    if (!worker_) {
        add(scores_, won);  // memory is where they are kept
        return;
    }
    if (!fileUsable_) {
        // Never written, nor anything beside it: kept until the game ends.
        log_.once("scores-not-saved", LogLevel::Warning, "scores are not saved: the score file cannot be used");
        add(scores_, won);
        add(waiting_, won);
        add(memory_, won);
        holdup_ = Unusable;
        inMemoryTold_ = true;
        return;
    }
    handed_.push_back({worker_->handed() + 1, won});
    worker_->hand(won);
    ++busy_;
    add(scores_, won);
    add(waiting_, won);
}

void GamesService::takeFound(scorefile::Update& u, uint64_t upTo) {
    known_ = true;
    scores_ = std::move(u.scores);  // all the file's boards: moved, not copied, on the game's time
    waiting_ = std::move(u.waiting);
    while (!handed_.empty() && handed_.front().seq <= upTo) handed_.pop_front();
    for (const Handed& h : handed_) {
        add(scores_, h.wins);
        add(waiting_, h.wins);
    }
}

int64_t GamesService::handedOn(const std::string& board) const {
    int64_t n = 0;
    for (const Handed& h : handed_) {
        const auto it = h.wins.find(board);
        if (it != h.wins.end()) n = scorefile::addScores(n, it->second);
    }
    return n;
}

scorefile::Scores GamesService::inMemory() const {
    scorefile::Scores held = memory_;
    for (const Handed& h : handed_)
        if (h.seq > memoryUpTo_) add(held, h.wins);
    return held;
}

int64_t GamesService::winsWaiting() const { return count(waiting_); }

void GamesService::takeOutcomes() {
    for (Worker::Outcome& o : worker_->take()) {
        if (o.note)
            noteMeanwhile(o);
        else if (o.task == Worker::Task::Start)
            settleStart(o);
        else
            noteChange(o);
    }
}

void GamesService::settleStart(Worker::Outcome& o) {
    busy_ -= o.tasks;
    if (o.update.gaveUp) return;  // the service goes: the read is still to be done
    ReadTime t = std::move(*reading_);
    reading_.reset();
    // What waits is told afresh from what the read found.
    holdup_ = 0;
    inMemoryTold_ = false;
    loadFile(o.update);
    answerReadTime(t);
}

void GamesService::answerReadTime(ReadTime& t) {
    // The loads: the scores the read found (without the wins of its time,
    // all of them handed since the start), with those won when each was asked.
    for (AskedLoad& a : t.loads) {
        LoadResult r{true, a.board, std::nullopt};
        const auto it = scores_.find(a.board);
        const int64_t found = it == scores_.end() ? 0 : it->second - handedOn(a.board);
        if (found > 0 || a.gained > 0 || (it != scores_.end() && handedOn(a.board) == 0))
            r.entry = Entry{userId_, "", scorefile::addScores(found, a.gained)};
        if (r.entry) r.entry->formattedScore = std::to_string(r.entry->score);
        later([r, done = std::move(a.done)] {
            if (done) done(r);
        });
    }
    // Reports of the read's time: a score above what is known is new wins.
    for (const auto& [board, claim] : t.claims) {
        const auto it = scores_.find(board);
        const int64_t before = it == scores_.end() ? 0 : it->second;
        if (claim > before) hand({{board, claim - before}});
    }
}

void GamesService::noteMeanwhile(const Worker::Outcome& o) {
    busy_ -= o.tasks;
    memory_ = o.memory;
    memoryUpTo_ = std::max(memoryUpTo_, o.upTo);
    const bool memory = !inMemory().empty();
    unsigned cause = (holdup_ & ~static_cast<unsigned>(Reading)) | Reading;
    if (o.journaled && !o.journaled->path) cause |= causeOf(o.journaled->errorCode);
    if (cause == holdup_ && memory == inMemoryTold_) return;
    holdup_ = cause;
    inMemoryTold_ = memory;
    const int64_t held = count(inMemory());
    if (!memory)
        log_.info("the score file " + file_->string() +
                  " is being read: the wins are kept beside it and stored once it is read");
    else
        log_.warn("the score file " + file_->string() + " is being read, and " + wins(held) +
                  (held == 1 ? " is only in memory, as it" : " are only in memory, as they") +
                  " cannot be kept beside it (" + (o.journaled ? o.journaled->error : std::string()) +
                  "), until it is read");
}

void GamesService::noteChange(Worker::Outcome& o) {
    scorefile::Update& u = o.update;
    busy_ -= o.tasks;
    memory_ = o.memory;
    memoryUpTo_ = std::max(memoryUpTo_, o.upTo);
    if (u.written)
        for (const auto& board : u.saturated)
            log_.warn("the score on " + board + " is at the top of its range (" + std::to_string(INT64_MAX) +
                      ") and stays there");
    tellAside(u, u.scores.size());
    // What the file holds now, other games' wins included, with ours. A
    // change that never reached the file says nothing of it: the scores stay
    // as they were known, with the wins that wait.
    if (knows(u)) takeFound(u, o.upTo);
    if (o.ran) lastError_ = u.error;
    if (o.journaled && !o.journaled->path) journalError_ = o.journaled->error;
    if (o.task == Worker::Task::Last) return;  // the end says what is left
    noteWaiting(u, o.journaled && !o.journaled->path ? o.journaled->errorCode : 0);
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

void GamesService::tellAside(const scorefile::Update& u, size_t good) {
    if (!u.aside || !u.written) return;
    std::string text = asideReason(file_->string(), u) + ": the whole file is kept as " + u.aside->string() +
                       " and its " + std::to_string(good) + " good score(s) are written back";
    if (!u.left.empty())
        text += "; the scores of " + std::to_string(u.left.size()) + " other board(s) are left out, to keep it within " +
                std::to_string(scorefile::kMaxFileSize) + " bytes";
    log_.warn(text);
}

void GamesService::loadFile(scorefile::Update& u) {
    const std::string name = file_->string();
    for (const auto& j : u.unreadable)
        log_.warn("the journal file " + j.path.string() + " " + j.why + ": it is left as it is");
    for (const auto& p : u.removed) log_.info("removed the leftover temporary file " + p.string() + " of a save that never ended");
    if (u.reached && u.read.status == scorefile::Read::Status::Unusable) {
        // Left as it is: scores are kept in memory only while the game runs.
        fileUsable_ = false;
        log_.warn("the score file " + name + " cannot be used (" + u.read.reason +
                  "); scores are kept until the game ends and the file is left as it is");
        return;
    }
    const size_t good = u.scores.size();
    if (knows(u)) {
        takeFound(u, 0);
    } else {
        // Out of reach for now: the counts are read at the next try.
        log_.warn("the score file " + name + " cannot be reached (" + u.error +
                  "); it is tried again every few seconds, and the wins meanwhile wait");
        retryAt_ = now_ + kRetrySeconds;
    }
    if (u.journals > 0)
        log_.info("stored the wins of " + std::to_string(u.journals) + " journal file(s) beside the score file " + name);
    noteWaiting(u, 0);
    if (u.read.damaged == 0 && u.left.empty()) {
        // Another game's lock matters only when there is something to tidy.
        if (knows(u) && !u.error.empty() && !u.busy) log_.warn("the score file " + name + " is read, but " + u.error);
        return;
    }
    if (u.written) {
        tellAside(u, good);
        return;
    }
    // The file stays where it is, read again at the next start; every save
    // tries again to keep it aside and write its good scores back.
    log_.warn(asideReason(name, u) + (u.aside ? ": the whole file is kept as " + u.aside->string() : "") +
              ", but its good scores could not be written back (" + u.error +
              "); the file is left as it is and each save tries again");
}

unsigned GamesService::causeOf(int errorCode) {
    if (errorCode == ENOSPC || errorCode == EDQUOT) return Full;
    if (errorCode == EACCES || errorCode == EPERM || errorCode == EROFS) return Unwritable;
    return Failed;
}

void GamesService::noteWaiting(const scorefile::Update& u, int journalCode) {
    // Wins still with the worker wait for nothing that failed.
    unsigned now = 0;
    if (!waiting_.empty()) {
        if (u.busy)
            now = Locked;
        else if (u.reached && u.read.status == scorefile::Read::Status::Unusable)
            now = Unusable;
        else if (!u.error.empty() || u.errorCode != 0)
            now = causeOf(u.errorCode);
        if (journalCode != 0) now |= causeOf(journalCode);
        if (now != 0) retryAt_ = now_ + kRetrySeconds;
    }
    const bool memory = !waiting_.empty() && !inMemory().empty();
    const unsigned before = std::exchange(holdup_, now);
    const bool same = now == before && memory == inMemoryTold_;
    inMemoryTold_ = memory;
    if (same) return;
    const std::string name = file_->string();
    // Where the wins are: beside the file, or (some of them) only in memory, and why.
    const int64_t held = count(inMemory()), beside = count(waiting_) - held;
    const std::string inMemory =
        wins(held) + (held == 1 ? " is only in memory, as it" : " are only in memory, as they") +
        " cannot be kept beside the score file either (" + journalError_ +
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
    else if (before != Reading)
        log_.info("the score file " + name + " can be written again: the wins kept are saved");
}

std::string GamesService::waitingLine() const {
    const int64_t n = winsWaiting();
    if (n == 0) return {};
    // Every cause, the disk's before another game's lock; a change still
    // under way reads the file.
    unsigned causes = holdup_;
    if (reading_ || (causes == 0 && busy_ > 0)) causes |= Reading;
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
        if (causes & bit) why.push_back(text);
    if (why.empty()) why.push_back("the score file cannot be written");
    std::string line = wins(n) + (n == 1 ? " is" : " are") + " not stored yet: ";
    for (size_t i = 0; i < why.size(); ++i)
        line += (i == 0 ? "" : i + 1 == why.size() ? " and " : ", ") + std::string(why[i]);
    // Where they are.
    const int64_t memory = std::min(count(inMemory()), n), disk = n - memory;
    if (memory == 0)
        line += n == 1 ? "; it is kept beside the score file" : "; they are kept beside the score file";
    else if (disk == 0)
        line += n == 1 ? "; it is only in memory" : "; they are only in memory";
    else
        line += "; " + std::to_string(disk) + " kept beside the score file, " + std::to_string(memory) +
                " only in memory";
    return line;
}

void GamesService::tellLeft(bool answered) {
    // Wins the worker did not say it kept are taken for lost when it did not answer.
    const scorefile::Scores lost = inMemory();
    scorefile::Scores kept = waiting_;
    for (const auto& [board, n] : lost) {
        kept[board] -= std::min(kept[board], n);
        if (kept[board] == 0) kept.erase(board);
    }
    const std::string cause = !answered ? "the disk did not answer before the game ended"
                              : lastError_.empty() ? "the disk was too slow to store them before the game ended"
                                                   : lastError_;
    if (reading_) {
        if (!lost.empty())
            log_.warn("the score file was still being read, and these wins could not be kept beside it (" +
                      (answered ? journalError_ : cause) + "): " + winList(lost) + "; they are lost");
        else if (!kept.empty())
            log_.info("the score file was still being read: these wins are kept beside it and the next game stores them: " +
                      winList(kept));
        else
            log_.info("the score file was still being read: the read is given up");
        return;
    }
    if (waiting_.empty()) return;
    if (!fileUsable_) {
        log_.warn("these wins could not be saved (the score file cannot be used): " + winList(waiting_) +
                  "; they are lost");
        return;
    }
    if (!kept.empty())
        log_.warn("these wins are not stored yet (" + cause + "): " + winList(kept) +
                  "; they are kept beside the score file and the next game stores them");
    if (!lost.empty())
        log_.warn("these wins could not be saved (" + cause + ") nor kept beside the score file (" +
                  (answered ? journalError_ : cause) + "): " + winList(lost) + "; they are lost");
}

}  // namespace orb
