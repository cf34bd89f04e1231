#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "board/position.h"
#include "board/profile.h"
#include "play/computer_state.h"
#include "play/exchange.h"
#include "play/persons_move.h"
#include "play/move_under_test.h"
#include "view/probes.h"
#include "view/scene_refs.h"

namespace orb {

class Behaviour;
class Engine;

// The whole state of one game of one mode controller, composed of its
// parts, each the fields that belong together, and each call names the part
// it hands over: the rules' move checks take `c.position` and `c.move`, the
// highlighting adds `c.probes` and `c.scene`, a trial move takes the position
// alone. The fields keep their names inside their parts; the driver's field
// table (play/fields.h) maps each name to its part's member (the position's
// to its read and its step).
//
// The whole game is taken by the steps that run a turn or a game across
// several parts and the services: the frame update and the clock
// (play/turn.h), the click and the selection (play/click.h), the move-check
// entries, which write the online log lines (play/move_check.h), the move
// application and the computer's commit (play/apply.h), the end of the game
// (play/endgame.h), in computer/ the `Computer` alone (its commit, the end
// of its turn and the operations that are the game's own steps; its stages
// work on their parts), the online link, referee and replay (online/), the
// mode controller (shell/) and the headless driver (app/). What changes the
// position is said with it (board/position.h).
struct Controller {
    Controller(const Profile& profile, Engine& engine, Behaviour& behaviour);
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    const Profile& profile;
    Engine& engine;  // the services: the log, the random draws, the network, the games service
    Position position;
    MoveUnderTest move;
    HighlightProbes probes;
    Exchange exchange;
    SceneRefs scene;
    ComputerState computer;
    PersonsMove personsMove;
    Behaviour& behaviour;  // the scene script: delayed calls by name go through it

    // Who plays which side on this device: `whoami` by its side's code
    // (pieces.h), as printed; `teamset` once it is known.
    int playerteam = 1;
    int whoami = 0, teamset = 0;
    std::optional<Side> deviceSide() const { return sideOfCode(whoami); }

    // End of game and leaderboard.
    bool gameIsOver = false;
    int64_t gotScore = 0;
    int velmar = 0;

    // Lives as long as the controller: results that arrive later (games
    // service callbacks) check it before they touch the state.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);

    // Delayed calls of the scene script's methods by name.
    void invoke(const std::string& method, double seconds) const;
    void cancelInvoke(const std::string& method) const;
};

}  // namespace orb
