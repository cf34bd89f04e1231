// The games service: sign-in, loads and reports of scores, the leaderboard
// screen and the delivery of results. How the scores reach the score file
// is in games_storage.cpp.
#include "engine/games.h"

#include <cstdlib>
#include <utility>

#include "engine/log.h"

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
    if (file_) {
        // The worker's thread starts at the first pump, the engine's first
        // frame: by then the window and the libraries under it have started,
        // so that no child one of them forks meets a thread of ours (a child
        // forked while another thread holds the allocator's lock can wait for
        // it for ever, and its parent with it). Until then tasks wait.
        std::vector<std::string> keep;
        for (const auto& board : boards_) keep.push_back(board.first);
        worker_ = std::make_unique<scorefile::Worker>(*file_, keep);
        worker_->start();
        reading_.emplace();
        ++busy_;
    }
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
    if (reading_) {
        // Answered once the read is done, as the score stood now: the wins
        // handed meanwhile are all of the read's time.
        reading_->loads.push_back({board, handedOn(board), std::move(done)});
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
    const bool ok = signedIn_;
    auto it = scores_.find(board);
    const int64_t before = it == scores_.end() ? 0 : it->second;
    if (ok && reading_) {
        int64_t& claim = reading_->claims[board];
        claim = std::max(claim, score);
    } else if (ok && score > before) {
        hand({{board, score - before}});
    }
    later([ok, done] {
        if (done) done(ok);
    });
}

void GamesService::addWin(const std::string& board) {
    if (!signedIn_) return;
    hand({{board, 1}});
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
    if (reading_) return std::nullopt;  // no count before the file is read
    auto it = scores_.find(board);
    if (it == scores_.end()) return std::nullopt;
    return it->second;
}

void GamesService::later(std::function<void()> fn) { queue_.emplace_back(now_ + latency_, std::move(fn)); }

std::string GamesService::readingLine() const {
    return reading_ ? "Your wins are being read from the score file" : std::string();
}

void GamesService::pump(double now) {
    now_ = now;
    if (worker_) {
        worker_->launch();
        takeOutcomes();
        // What waits, and a file not yet read, are tried again every few seconds.
        const bool again = !waiting_.empty() || !known_;
        if (again && fileUsable_ && !reading_ && busy_ == 0 && now >= retryAt_) {
            retryAt_ = now + kRetrySeconds;
            ++busy_;
            worker_->retry();
        }
    }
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

}  // namespace orb
