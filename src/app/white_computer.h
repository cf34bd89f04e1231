#pragma once

#include <optional>
#include <string>

#include "engine/engine.h"
#include "play/controller.h"

namespace orb {

// The computer playing white, for games of the computer against itself.
// Turning the ball half round (12 columns) and swapping the sides maps the
// game onto itself: white's starting cells, promotion columns and moves
// become black's. So white's position is mirrored into a game of its own,
// kept from move to move with the marks of its own computer, where the
// computer's turn runs as black through all its stages (computerMove, the
// retry and the quiet-move fallback, as their timers would); the move it
// commits there is mapped back and played in the real game as the person's
// cell click, which checks it and starts black's reply.
class WhiteComputer {
public:
    WhiteComputer(const Profile& profile, uint64_t seed);

    // Plays white's move in the game, which must be of the same rule set
    // with white to move: an error text when none could be played.
    std::optional<std::string> play(Controller& game);

    // The mirrored game's engine (its log holds the computer's diagnostics).
    Engine& engine() { return engine_; }

private:
    Engine engine_;
    Controller* mirror_ = nullptr;
};

}  // namespace orb
