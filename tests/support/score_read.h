#pragma once

#include <chrono>
#include <thread>

#include "engine/games.h"

namespace orb::test {

// Pumps the games service at `now` until `done` holds; false when it does
// not within `seconds`.
template <class Done>
bool pumpUntil(GamesService& games, double now, double seconds, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        games.pump(now);
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Until the start's read of its score file is done and taken.
inline bool scoresRead(GamesService& games, double now = 0, double seconds = 600) {
    return pumpUntil(games, now, seconds, [&] { return !games.reading(); });
}

// Until nothing it handed to its score worker is still to be done (the wins
// stored, or kept where they wait).
inline bool scoresStored(GamesService& games, double now = 0, double seconds = 600) {
    return pumpUntil(games, now, seconds, [&] { return !games.storing(); });
}

}  // namespace orb::test
