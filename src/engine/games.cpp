#include "engine/games.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log.h"

namespace orb {

namespace {
constexpr const char* kHeader = "orbchess scores 1";
}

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
    std::ifstream in(*file_);
    if (!in) return;  // no scores yet
    std::string header;
    std::getline(in, header);
    std::map<std::string, int64_t> read;
    bool damaged = header != kHeader;
    for (std::string line; !damaged && std::getline(in, line);) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string board, rest;
        long long score = 0;
        if (!(fields >> board >> score) || (fields >> rest) || score < 0) {
            damaged = true;
            break;
        }
        read[board] = score;
    }
    if (damaged) {
        log_.warn("the score file " + file_->string() + " is damaged; starting with no scores");
        scores_.clear();
        saveFile();
        return;
    }
    scores_ = std::move(read);
}

bool GamesService::saveFile() {
    if (!file_) return true;
    std::error_code ec;
    std::filesystem::create_directories(file_->parent_path(), ec);
    std::filesystem::path tmp = *file_;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << kHeader << "\n";
        for (const auto& [board, score] : scores_) out << board << " " << score << "\n";
        out.flush();
        if (!out) {
            log_.warn("could not write the score file " + tmp.string());
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, *file_, ec);
    if (ec) {
        log_.warn("could not replace the score file " + file_->string() + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace orb
