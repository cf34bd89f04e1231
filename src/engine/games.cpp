#include "engine/games.h"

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
    if (ok) {
        auto& stored = scores_[board];
        if (score > stored) stored = score;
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
    scorefile::Read r = scorefile::read(*file_);
    if (r.status == scorefile::Read::Status::Unusable) {
        // Left as it is: scores are kept in memory only while the game runs.
        fileUsable_ = false;
        log_.warn("the score file " + name + " cannot be used (" + r.reason +
                  "); scores are kept until the game ends and the file is left as it is");
        return;
    }
    scores_ = std::move(r.scores);
    if (r.damaged == 0) return;
    std::string error;
    const std::filesystem::path target = scorefile::resolve(*file_);
    auto aside = scorefile::setAside(target, error);
    if (!aside) {
        fileUsable_ = false;
        log_.warn("the score file " + name + " has " + std::to_string(r.damaged) + " damaged line(s) and " + error +
                  "; it is left as it is and scores are kept until the game ends");
        return;
    }
    log_.warn("the score file " + name + " has " + std::to_string(r.damaged) + " damaged line(s): the whole file is kept as " +
              aside->string() + " and its " + std::to_string(scores_.size()) + " good score(s) are written back");
    saveFile();
}

bool GamesService::saveFile() {
    if (!file_) return true;
    if (!fileUsable_) {
        log_.once("scores-not-saved", LogLevel::Warning, "scores are not saved: the score file cannot be used");
        return false;
    }
    std::string error;
    if (!scorefile::write(scorefile::resolve(*file_), scores_, error)) {
        log_.warn("could not save the scores: " + error);
        return false;
    }
    return true;
}

}  // namespace orb
