#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/score_file.h"

namespace orb {

class Log;

// A local stand-in for the platform's games service: sign-in, leaderboards
// with one score per board for the local player, the leaderboard screen.
// Results reach their callbacks on the main thread, a moment later (when the
// engine pumps the service), except a score load without a signed-in player,
// which answers at once. The start's read of the score file runs on a thread
// of its own from the first pump on, so that no frame waits for it and no
// library that forks at the window's start meets a thread: what it found is taken on the
// main thread when the engine pumps the service once it is done. Meanwhile
// the player is signed in, the boards show no counts and a line says they
// are being read; a score load is answered once the read is done, with the
// score as it stood when it was asked for; a win goes at once to the journal
// beside the file (or memory) and is added to what the read found, once. A
// service that goes while a slow read runs has it give up, and leaves its wins
// in the journal. Scores live in one small file, written atomically;
// without a file, or with one that cannot be used, they are kept in memory
// only. No score the file holds is ever lost: a file with damaged lines is
// kept whole beside it until its good lines have replaced it. Games sharing
// the file each add their own wins to what it holds when they save, so none
// overwrites another's. Nothing waits for another game's lock on the file:
// wins a save could not store go at once to the journal beside the file (on
// the disk before the call returns), and every few seconds, at the next win
// and at the last try when the service goes (waiting for the lock at most
// kExitWait) the journal is added to the file; what is still waiting then
// stays in the journal for the next game. Only wins that could not even be
// written to the journal (a full disk, a folder that cannot be written) are
// kept in memory, tried again the same way until they are stored, and named
// at the end as lost when they still could not be kept. Every line that
// tells of wins waiting says where they are (beside the file, or only in
// memory) and every cause.
class GamesService {
public:
    struct Entry {
        std::string userId;
        std::string formattedScore;
        int64_t score = 0;
    };
    struct LoadResult {
        bool valid = false;
        std::string boardId;
        std::optional<Entry> entry;
    };

    // Between tries of wins waiting to be stored, in seconds of frame time.
    static constexpr double kRetrySeconds = 2.0;
    // The longest the last try waits for another game's lock.
    static constexpr std::chrono::milliseconds kExitWait{2000};

    GamesService(Log& log, std::optional<std::filesystem::path> scoreFile);
    ~GamesService();
    GamesService(const GamesService&) = delete;
    GamesService& operator=(const GamesService&) = delete;

    void setDebugLog(bool on) { debugLog_ = on; }
    void initialise();  // a repeated initialisation is ignored
    void activate();
    bool active() const { return active_; }
    void signIn(std::function<void(bool)> done);
    bool signedIn() const { return signedIn_; }

    // The local player's all-time entry on a board (one row, centred on the player).
    void loadScores(const std::string& board, std::function<void(const LoadResult&)> done);
    // Keeps the higher of the stored and the reported score; what a higher
    // score adds is this game's new wins, which the save adds to the file.
    // While the start's read runs, the report is weighed once it is done.
    void reportScore(int64_t score, const std::string& board, std::function<void(bool)> done);
    // One win more on a board for the signed-in player, whatever its stored
    // score, also while that is still being read; a later report of the
    // score it then has changes nothing.
    void addWin(const std::string& board);
    void showLeaderboard();

    // Boards the leaderboard screen lists, with the titles it shows.
    void registerBoard(const std::string& id, const std::string& title);
    const std::vector<std::pair<std::string, std::string>>& boards() const { return boards_; }
    std::optional<int64_t> score(const std::string& board) const;

    // The leaderboard screen, drawn by the window as an overlay.
    bool overlayVisible() const { return overlay_; }
    void closeOverlay() { overlay_ = false; }
    // The bands the screen may stand in, at the top of one, as screen
    // fractions (x, y, width, height), kept clear for it by the scene, in the
    // order it takes them where all of it fits; none: the window's own band
    // above the middle.
    using Area = std::array<float, 4>;
    void setOverlayAreas(std::vector<Area> areas) { overlayAreas_ = std::move(areas); }
    const std::vector<Area>& overlayAreas() const { return overlayAreas_; }
    int overlayRequests() const { return overlayRequests_; }
    const std::map<std::string, int64_t>& scores() const { return scores_; }
    // Wins counted in the scores but not yet stored in the score file, and
    // the leaderboard screen's line that says so and why (empty: none).
    int64_t winsWaiting() const;
    std::string waitingLine() const;
    // The start's read of the score file is running, and the leaderboard
    // screen's line that says so (empty: it is done).
    bool reading() const { return reading_ != nullptr; }
    std::string readingLine() const;

    // How long results take to arrive, in seconds of frame time.
    void setLatency(double seconds) { latency_ = seconds; }
    // Delivers the results that are due.
    void pump(double now);

    // As the service goes, the longest it waits for the start's read to end,
    // and then, asked to give up, to stop.
    static constexpr std::chrono::milliseconds kGiveUpWait{400};

private:
    struct StartRead;
    struct AskedLoad {
        std::string board;
        int64_t gained = 0;  // wins counted on the board during the read when it was asked
        std::function<void(const LoadResult&)> done;
    };
    void later(std::function<void()> fn);
    // Readies the start's read; launchRead starts it on a thread of its own.
    void startRead();
    void launchRead();
    // Takes what the start's read found, once it is done.
    void settle();
    // The wins, reports and loads of the time of the read, laid on what it found.
    void addReadTime(const scorefile::Update& u);
    // A win during the start's read: to the journal at once, else memory.
    void holdWin(const std::string& board);
    // The service goes while the read runs: the read gives up, the wins stay in the journal.
    void leaveDuringRead();
    void loadFile(const scorefile::Update& u);
    // Stores the wins waiting, without waiting for another game's lock; what
    // it cannot store goes to the journal. False when the wins are not on
    // the disk.
    bool saveFile();
    // Keeps what the last change of the file says waits, and why (with the
    // cause of a failed journal write, when the wins are in memory); logs a
    // change of the causes or of where the wins are.
    void noteWaiting(const scorefile::Update& u, unsigned journalCause = 0, const std::string& journalError = {});
    // The save itself, waiting at most `wait` for the lock: the scores become
    // what the file holds then, and the wins written are no longer kept.
    scorefile::Update store(std::chrono::milliseconds wait);
    // Logs a copy of the file kept aside by a change that was written.
    void tellAside(const scorefile::Update& u);

    Log& log_;
    std::optional<std::filesystem::path> file_;
    bool debugLog_ = false, initialised_ = false, active_ = false, signedIn_ = false, overlay_ = false;
    bool fileUsable_ = true;  // false: the file is never written
    std::shared_ptr<StartRead> reading_;  // the start's read, until it is taken
    std::function<void()> readTask_;      // the start's read, until its thread starts
    // Of the time of the start's read: the wins counted, those of them
    // written to journal files (by id), the highest score reported a board,
    // and the loads asked for.
    std::map<std::string, int64_t> readGained_;
    std::vector<std::pair<std::string, std::map<std::string, int64_t>>> readJournaled_;
    std::map<std::string, int64_t> readClaims_;
    std::vector<AskedLoad> readLoads_;
    // Why the wins waiting are not stored, or not even on the disk: a bit each.
    enum Holdup : unsigned { Locked = 1, Full = 2, Unwritable = 4, Unusable = 8, Failed = 16, Reading = 32 };
    unsigned holdup_ = 0;
    static unsigned causeOf(int errorCode);  // Full, Unwritable or Failed
    bool inMemory_ = false;  // some of the wins waiting are only in memory (as the last line said)
    double retryAt_ = 0.0;   // when to try the wins waiting again
    int overlayRequests_ = 0;
    std::vector<Area> overlayAreas_;
    std::string userId_;
    std::map<std::string, int64_t> scores_;   // as stored, with the wins not yet saved
    std::map<std::string, int64_t> unsaved_;  // wins neither stored nor in the journal (kept in memory)
    std::map<std::string, int64_t> waiting_;  // wins not yet stored: unsaved_ and the journal's
    std::vector<std::pair<std::string, std::string>> boards_;
    double latency_ = 0.25, now_ = 0.0;
    std::vector<std::pair<double, std::function<void()>>> queue_;
};

// The score file under the user's data directory ($XDG_DATA_HOME/orbchess/scores).
std::optional<std::filesystem::path> defaultScoreFile();

}  // namespace orb
