#include "engine/games.h"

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

GamesService::~GamesService() {
    // A last try for wins an earlier save could not store (a disk that was
    // full, another game's lock), waiting a little for the lock.
    if (!file_ || unsaved_.empty()) return;
    std::string why = "the score file cannot be used";
    if (fileUsable_) {
        const scorefile::Update u = store(kExitWait);
        if (u.written) return;
        why = u.error;
    }
    std::string wins;
    for (const auto& [board, won] : unsaved_) wins += (wins.empty() ? "" : ", ") + board + " +" + std::to_string(won);
    log_.warn("these wins could not be saved (" + why + "): " + wins);
}

void GamesService::initialise() {
    if (initialised_) return;
    initialised_ = true;
    loadFile();
    if (debugLog_) log_.info("games service initialised");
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

void GamesService::pump(double now) {
    now_ = now;
    if (locked_ && now >= retryAt_) saveFile();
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

void GamesService::loadFile() {
    if (!file_) return;
    const std::string name = file_->string();
    scorefile::Update u = scorefile::load(*file_);
    for (const auto& p : u.removed) log_.info("removed the leftover temporary file " + p.string() + " of a save that never ended");
    if (u.read.status == scorefile::Read::Status::Unusable) {
        // Left as it is: scores are kept in memory only while the game runs.
        fileUsable_ = false;
        log_.warn("the score file " + name + " cannot be used (" + u.read.reason +
                  "); scores are kept until the game ends and the file is left as it is");
        return;
    }
    scores_ = u.read.scores;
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
    for (const auto& board : u.saturated)
        log_.warn("the score on " + board + " is at the top of its range (" + std::to_string(INT64_MAX) +
                  ") and stays there");
    tellAside(u);
    // What the file holds now, other games' wins included, with ours.
    if (u.read.status != scorefile::Read::Status::Unusable) scores_ = u.scores;
    if (u.written) unsaved_.clear();
    return u;
}

bool GamesService::saveFile() {
    if (!file_) {
        unsaved_.clear();  // memory is where they are kept
        return true;
    }
    if (!fileUsable_) {
        log_.once("scores-not-saved", LogLevel::Warning, "scores are not saved: the score file cannot be used");
        return false;
    }
    if (unsaved_.empty()) {
        locked_ = false;
        return true;
    }
    const scorefile::Update u = store({});
    if (u.busy) {
        if (!locked_)
            log_.info("the score file " + file_->string() +
                      " is locked by another game: the wins are kept and saved once it is free");
        locked_ = true;
        retryAt_ = now_ + kRetrySeconds;
        return false;
    }
    const bool waited = std::exchange(locked_, false);
    if (!u.written) {
        log_.warn("could not save the scores: " + u.error + "; the wins are kept and saved with the next one");
        return false;
    }
    if (waited) log_.info("the score file " + file_->string() + " is free again: the wins kept are saved");
    return true;
}

}  // namespace orb
