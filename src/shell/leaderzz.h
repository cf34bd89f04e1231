#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/behaviour.h"

namespace orb {

class GamesService;

// Prepares the games service when its scene starts and signs the player in a
// second later. It also carries the win counter's operations, aimed at the
// Classic online board, for a scene control to call.
class Leaderzz : public Behaviour {
public:
    void awake() override;
    void start() override;

    // Counts one win on the Classic online board; the leaderboard screen
    // opens two seconds after each report.
    void getScore();
    static void AddScoreToLeaderboard(GamesService& games, const std::string& leaderboardId, int64_t score);

private:
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace orb
