#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/score_file.h"
#include "engine/score_worker.h"

namespace orb {

class Log;

// A local stand-in for the platform's games service: sign-in, leaderboards
// with one score per board for the local player, the leaderboard screen.
// Results reach their callbacks on the main thread, a moment later (when the
// engine pumps the service), except a score load without a signed-in player,
// which answers at once. Scores live in one small file, written atomically;
// without a file, or with one that cannot be used, they are kept in memory
// only. Every read and write of the file, its lock and its journal runs on
// the score worker's thread (score_worker.h), from the first pump on, so
// that no frame waits on the disk and no library that forks at the
// window's start meets a thread: the service hands it wins and takes back,
// at each pump, what it found. While the start's read runs the player is
// signed in, the boards show no counts and a line says they are being read;
// a score load is answered once the read is done, with the score as it stood
// when it was asked for; a win goes to the journal beside the file from
// inside the read and is counted once on what it found. Games sharing the
// file each add their own wins to what it holds when they save, so none
// overwrites another's, and no game waits for another's lock: wins a save
// could not store go to the journal, and every few seconds, at the next win
// and at the last try when the service goes the journal is added to the
// file; what is still waiting then stays in the journal for the next game.
// A file or folder that cannot be reached (the start's read included) is
// tried again the same way, and a folder that is not where the file was
// found (a drive gone from under its mount point) counts as out of reach.
// Only wins that could not even be written to the journal are kept in
// memory, tried again until stored, and named at the end as lost when they
// still could not be kept. A service that goes gives what runs a moment to
// end and the last try about kExitWait, whatever the disk does. Every line
// that tells of wins waiting says where they are (beside the file, or only
// in memory) and every cause.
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
    bool reading() const { return reading_.has_value(); }
    std::string readingLine() const;

    // How long results take to arrive, in seconds of frame time.
    void setLatency(double seconds) { latency_ = seconds; }
    // Delivers the results that are due.
    void pump(double now);

    // Hand-overs to the score worker whose outcome has not come back; a
    // test waits for none before it looks at the file.
    bool storing() const { return busy_ > 0; }

    // As the service goes, how long what runs on the score worker may go on
    // before it gives up, and how long the service waits for the last try
    // past kExitWait.
    static constexpr std::chrono::milliseconds kGiveUpWait{400};
    static constexpr std::chrono::milliseconds kLastWait{1000};

private:
    struct AskedLoad {
        std::string board;
        int64_t gained = 0;  // wins counted on the board during the read when it was asked
        std::function<void(const LoadResult&)> done;
    };
    // The time of the start's read: the loads asked and the highest score
    // reported a board meanwhile, weighed once it is done (the wins of that
    // time are hand-overs, as at any time).
    struct ReadTime {
        std::vector<AskedLoad> loads;
        std::map<std::string, int64_t> claims;
    };
    // Wins handed to the worker that no outcome's scores hold yet.
    struct Handed {
        uint64_t seq;
        scorefile::Scores wins;
        bool onDisk = false;  // in the journal (a note said so)
    };
    void later(std::function<void()> fn);
    // Wins to the worker, counted at once.
    void hand(const scorefile::Scores& wins);
    // Takes what the worker found.
    void takeOutcomes();
    void settleStart(scorefile::Worker::Outcome& o);
    void noteMeanwhile(const scorefile::Worker::Outcome& o);
    void noteChange(scorefile::Worker::Outcome& o);
    // Takes the scores and what waits from a change that reached the file
    // (they are moved out of it), with the wins handed after `upTo`.
    void takeFound(scorefile::Update& u, uint64_t upTo);
    // The wins handed on a board that no outcome's scores hold yet.
    int64_t handedOn(const std::string& board) const;
    void loadFile(scorefile::Update& u);
    void answerReadTime(ReadTime& t);
    // Logs a change of the causes or of where the wins are.
    void noteWaiting(const scorefile::Update& u, int journalCode);
    // Logs a copy of the file kept aside by a change that was written.
    void tellAside(const scorefile::Update& u, size_t good);
    // At the end: what waits, and where it is kept.
    void tellLeft(bool answered);
    scorefile::Scores inMemory() const;

    Log& log_;
    std::optional<std::filesystem::path> file_;
    bool debugLog_ = false, initialised_ = false, active_ = false, signedIn_ = false, overlay_ = false;
    bool fileUsable_ = true;  // false: not a regular file, never written
    std::unique_ptr<scorefile::Worker> worker_;  // with a file: from the initialisation on
    std::optional<ReadTime> reading_;            // the start's read, until its outcome is taken
    // Why the wins waiting are not stored, or not even on the disk: a bit each.
    enum Holdup : unsigned { Locked = 1, Full = 2, Unwritable = 4, Unusable = 8, Failed = 16, Reading = 32 };
    unsigned holdup_ = 0;
    static unsigned causeOf(int errorCode);  // Full, Unwritable or Failed
    bool inMemoryTold_ = false;  // some of the wins waiting are only in memory (as the last line said)
    bool known_ = false;         // a read reached the file: its counts are known
    double retryAt_ = 0.0;       // when to try the wins waiting (or the file) again
    int busy_ = 0;               // hand-overs without an outcome yet
    std::string lastError_;      // why the wins waiting are not stored, as the last change said
    std::string journalError_;   // why the last journal file tried could not be written
    int overlayRequests_ = 0;
    std::vector<Area> overlayAreas_;
    std::string userId_;
    std::deque<Handed> handed_;               // since the last change that reached the file
    // The scores and the wins not yet stored, as the last change that
    // reached the file found them, with handed_.
    std::map<std::string, int64_t> scores_;
    std::map<std::string, int64_t> waiting_;
    scorefile::Scores memory_;                // wins the worker holds on no disk, as it last said
    uint64_t memoryUpTo_ = 0;                 // of the hand-overs, those it said so of
    std::vector<std::pair<std::string, std::string>> boards_;
    double latency_ = 0.25, now_ = 0.0;
    std::vector<std::pair<double, std::function<void()>>> queue_;
};

// The score file under the user's data directory ($XDG_DATA_HOME/orbchess/scores).
std::optional<std::filesystem::path> defaultScoreFile();

}  // namespace orb
