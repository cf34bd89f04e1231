#include "engine/games.h"

#include <climits>
#include <cstdlib>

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
    // A last try for wins an earlier save could not store (a disk that was full).
    if (!unsaved_.empty()) saveFile();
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
    scores_ = std::move(u.read.scores);
    const std::string damaged = std::to_string(u.read.damaged) + " damaged line(s)";
    if (u.read.damaged == 0) {
        if (!u.error.empty()) log_.warn("the score file " + name + " is read, but " + u.error);
        return;
    }
    if (!u.aside) {
        fileUsable_ = false;
        log_.warn("the score file " + name + " has " + damaged + " and " + u.error +
                  "; it is left as it is and scores are kept until the game ends");
        return;
    }
    const std::string kept = "the score file " + name + " has " + damaged + ": the whole file is kept as " +
                             u.aside->string();
    if (!u.written) {
        // The damaged file stays where it is: every later save tries again,
        // and the next start reads it again.
        log_.warn(kept + ", but its " + std::to_string(scores_.size()) + " good score(s) could not be written back (" +
                  u.error + "); the file is left as it is and read again at the next start");
        return;
    }
    log_.warn(kept + " and its " + std::to_string(scores_.size()) + " good score(s) are written back");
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
    if (unsaved_.empty()) return true;
    scorefile::Update u = scorefile::save(*file_, unsaved_);
    for (const auto& board : u.saturated)
        log_.warn("the score on " + board + " is at the top of its range (" + std::to_string(INT64_MAX) +
                  ") and stays there");
    // What the file holds now, other games' wins included, with ours.
    if (u.read.status != scorefile::Read::Status::Unusable) scores_ = std::move(u.scores);
    if (!u.written) {
        log_.warn("could not save the scores: " + u.error + "; the wins are kept and saved with the next one");
        return false;
    }
    unsaved_.clear();
    return true;
}

}  // namespace orb
