#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "play/controller.h"

namespace orb {

// The leaderboard of each controller (constants of the build).
namespace boards {
inline constexpr const char* infinityComputerBoard = "orbchess.infinity.computer";
inline constexpr const char* classicComputerBoard = "orbchess.classic.computer";
inline constexpr const char* infinityOnlineBoard = "orbchess.infinity.online";
inline constexpr const char* classicOnlineBoard = "orbchess.classic.online";
}  // namespace boards
const char* leaderboardOf(const Profile& p);
// The four boards with the titles the leaderboard screen shows.
std::vector<std::pair<std::string, std::string>> boardTitles();

// Shows the end of the game for this device's side, once.
void startNewGame(Controller& c);
void winscreen(Controller& c);
void InfobuttonOn(Controller& c);
void InfobuttonOff(Controller& c);

// Counts one win on the controller's leaderboard and opens the leaderboard
// screen six seconds later.
void getScore(Controller& c);
// The win counter every reporter shares: loads the local player's all-time
// score on `board`, counts the win at once and reports 1 (the games
// service's load answers with the score as it stood when asked, so the win
// is counted whole before the player can leave), reports the loaded score + 1
// when it arrives, which changes nothing more, and has `owner` call "ShowLeaderboardsUI" `screenDelay` seconds
// after the win and after the answer. An answer that arrives once `alive` has
// expired is dropped; the win stays counted. A score at the top of its range
// stays there.
void countWin(Engine& engine, Behaviour& owner, std::weak_ptr<int> alive, const std::string& board,
              double screenDelay);
void AddScoreToLeaderboard(Controller& c, const std::string& leaderboardId, int64_t score);
void ShowLeaderboardsUI(Controller& c);

}  // namespace orb
