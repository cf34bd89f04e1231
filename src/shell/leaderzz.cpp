/*
 * Binds its operations by name in awake, so that start can schedule "SignIn" by that name once the
 * boards are registered and the service is initialised and activated.
 */
#include "shell/leaderzz.h"

#include "engine/engine.h"
#include "play/endgame.h"

namespace orb {

void Leaderzz::awake() {
    bind("SignIn", [this] { engine().games().signIn([](bool) {}); });
    bind("getScore", [this] { getScore(); });
    // Runs the same count as "getScore", so a control calling both asks for two.
    bind("youwin", [this] { getScore(); });
    bind("ShowLeaderboardsUI", [this] { engine().games().showLeaderboard(); });
}

void Leaderzz::start() {
    GamesService& g = engine().games();
    for (const auto& [id, title] : boardTitles()) g.registerBoard(id, title);
    g.setDebugLog(true);
    g.initialise();
    g.activate();
    invoke("SignIn", 1.0);
}

void Leaderzz::getScore() { countWin(engine(), *this, lifetime_, boards::classicOnlineBoard, 2.0); }

void Leaderzz::AddScoreToLeaderboard(GamesService& games, const std::string& leaderboardId, int64_t score) {
    games.reportScore(score, leaderboardId, [](bool) {});
}

}  // namespace orb
