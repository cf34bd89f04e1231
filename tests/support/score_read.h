#pragma once

#include <chrono>
#include <thread>

#include "engine/games.h"

namespace orb::test {

// Pumps the games service at `now` until the start's read of its score file
// is done and taken; false when it is not within `seconds`.
inline bool scoresRead(GamesService& games, double now = 0, double seconds = 600) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        games.pump(now);
        if (!games.reading()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace orb::test
