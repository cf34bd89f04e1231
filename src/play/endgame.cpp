#include "play/endgame.h"

#include <climits>
#include <memory>

#include "engine/engine.h"
#include "engine/score_file.h"
#include "view/looks.h"

namespace orb {

const char* leaderboardOf(const Profile& p) {
    if (p.online()) return p.infinity() ? boards::infinityOnlineBoard : boards::classicOnlineBoard;
    return p.infinity() ? boards::infinityComputerBoard : boards::classicComputerBoard;
}

std::vector<std::pair<std::string, std::string>> boardTitles() {
    return {{boards::infinityComputerBoard, "Infinity against the computer"},
            {boards::classicComputerBoard, "Classic against the computer"},
            {boards::infinityOnlineBoard, "Infinity online"},
            {boards::classicOnlineBoard, "Classic online"}};
}

namespace {

bool countsWins(const Profile& p) { return !p.passAndPlay(); }

void showWin(Controller& c) {
    c.gameIsOver = true;
    show(c.scene.gameover3, true);
    if (c.scene.mySound2 && c.scene.winSound) c.scene.mySound2->playOneShot(*c.scene.winSound, c.scene.volume);
    if (countsWins(c.profile)) getScore(c);
}

void showLoss(Controller& c) {
    c.gameIsOver = true;
    show(c.scene.gameover2, true);
    if (c.scene.mySound2 && c.scene.loseSound) c.scene.mySound2->playOneShot(*c.scene.loseSound, c.scene.volume);
}

}  // namespace

void startNewGame(Controller& c) {
    const std::optional<Side> mine = c.deviceSide();
    if (mine == Side::White) {
        if (!c.position.blackalive() && !c.gameIsOver) showWin(c);
        if (!c.position.whitealive() && !c.gameIsOver) showLoss(c);
    } else if (mine == Side::Black) {
        if (!c.position.blackalive() && !c.gameIsOver) showLoss(c);
        if (!c.position.whitealive() && !c.gameIsOver) showWin(c);
    }
}

void winscreen(Controller& c) { show(c.scene.winScreen, true); }

void InfobuttonOn(Controller& c) {
    if (c.velmar == 0) {
        show(c.scene.infoScreen, true);
        c.velmar = 1;
    } else {
        show(c.scene.infoScreen, false);
        c.velmar = 0;
    }
}

void InfobuttonOff(Controller& c) {
    show(c.scene.infoScreen, false);
    c.velmar = 0;
}

void AddScoreToLeaderboard(Controller& c, const std::string& leaderboardId, int64_t score) {
    c.engine.games().reportScore(score, leaderboardId, [](bool) {});
}

void ShowLeaderboardsUI(Controller& c) { c.engine.games().showLeaderboard(); }

void getScore(Controller& c) { countWin(c.engine, c.behaviour, c.lifetime, leaderboardOf(c.profile), 6.0); }

void countWin(Engine& engine, Behaviour& owner, std::weak_ptr<int> alive, const std::string& board,
              double screenDelay) {
    GamesService& games = engine.games();
    Behaviour* self = &owner;
    Engine* e = &engine;
    // The load answers with the score as it stood when asked; the win is
    // counted at once, whatever the score known (or still being read), so
    // that nothing of it waits for the answer, which is dropped with its
    // owner when the player leaves the game.
    const bool top = games.signedIn() && games.score(board) == INT64_MAX;
    games.loadScores(board, [alive, self, e, board, screenDelay](const GamesService::LoadResult& r) {
        if (alive.expired()) return;
        Log& log = e->log();
        log.info(std::string("leaderboard load valid: ") + (r.valid ? "true" : "false"));
        log.info("leaderboard: " + r.boardId);
        if (!r.entry) return;
        // The player's user id is not written to the log.
        log.info("leaderboard entry of the local player");
        log.info("leaderboard score: " + r.entry->formattedScore);
        // Counted already: this report repeats it and changes nothing.
        e->games().reportScore(scorefile::addScores(r.entry->score, 1), board, [](bool) {});
        self->invoke("ShowLeaderboardsUI", screenDelay);
    });
    games.addWin(board);
    // Counted already: the report of 1 changes nothing.
    games.reportScore(1, board, [](bool) {});
    if (top)
        engine.log().warn("the score on " + board + " is at the top of its range (" + std::to_string(INT64_MAX) +
                          "): the win keeps it there");
    owner.invoke("ShowLeaderboardsUI", screenDelay);
}

}  // namespace orb
