#pragma once

#include "engine/behaviour.h"

namespace orb {

// Escape, or the gamepad's B, closes the topmost panel that is open, one a
// press: of the leaderboard screen, the exit question, the menu panel and a
// game's help page, the one opened last. With none of them open it does
// nothing. It looks them up as it goes, so one placed among
// the menu's kept objects serves every scene; a game without the menu
// carries one of its own.
class CloseOnBack : public Behaviour {
public:
    void update() override;
};

}  // namespace orb
