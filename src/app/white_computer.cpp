#include "app/white_computer.h"

#include "board/cell_names.h"
#include "computer/turn_driver.h"
#include "play/apply.h"
#include "play/bookkeeping.h"
#include "play/click.h"
#include "play/turn.h"
#include "rules/ball.h"
#include "shell/game_scene.h"
#include "shell/mode_controller.h"

namespace orb {

namespace {

// A cell of the board turned half round; cells off the board (a taken
// piece's (0, 0), a promoted pawn's far-off cell) stay as they are.
ball::Cell mirrored(ball::Cell cell) {
    if (!ball::onBoard(cell)) return cell;
    return {cell.row, ball::meridian(cell.col)};
}

Entry mirrored(const Entry& e) {
    const ball::Cell cell = mirrored(ball::Cell{e.row(), e.col()});
    Entry out;
    out.set(e.alive(), cell.row, cell.col);
    return out;
}

PieceId swapped(const PieceId& id) { return {otherSide(id.side), id.kind, id.n}; }

}  // namespace

WhiteComputer::WhiteComputer(const Profile& profile, uint64_t seed) : engine_(EngineOptions{seed, true, false, {}}) {
    registerGameScenes(engine_);
    engine_.loadScene(std::string(profile.sceneName));
    for (Behaviour* b : engine_.scene()->behaviours())
        if (auto* mc = dynamic_cast<ModeController*>(b)) mirror_ = &mc->state();
    if (mirror_) mirror_->computer.overRide = true;  // nothing in the mirror schedules a reply
}

std::optional<std::string> WhiteComputer::play(Controller& game) {
    if (!mirror_ || &mirror_->profile != &game.profile) return std::string("the computer cannot play white in this game");
    if (game.position.thisturn() != sideCode(Side::White)) return std::string("white is not to move");
    // The frame update takes the side to move's colour before it handles a
    // click; right after the computer's reply that has not happened yet.
    turnChanger(game.position, game.move);
    Controller& m = *mirror_;
    {
        Position::Edit board(m.position, m.engine.log());
        for (const PieceId& id : m.position.registry().declared())
            if (const Entry* real = game.position.registry().at(swapped(id))) board.set(id, mirrored(*real));
    }
    m.position.setAlive(Side::White, game.position.blackalive());
    m.position.setAlive(Side::Black, game.position.whitealive());
    m.position.setSideToMove(sideCode(Side::Black));
    m.move.turncolor = Side::Black;
    m.move.isValid = false;
    // Black's last move is the mirror's person's move: the promotion blocks
    // answer it. The person's move clears the Infinity computer's flags.
    m.personsMove.previousPiece.reset();
    // Black's last move as its markers show it; a marker off the board (the
    // start's (0, 0)) shows none.
    if (const ball::Cell from = game.probes.highLightMarker5, to = game.probes.highLightMarker4;
        ball::onBoard(from) && ball::onBoard(to)) {
        for (const PieceId& id : game.position.registry().declared()) {
            const Entry& e = *game.position.registry().at(id);
            if (id.side != Side::Black || e.alive() != 1 || e.row() != to.row || e.col() != to.col) continue;
            m.personsMove.previousPiece = swapped(id);
            m.personsMove.formerSpot = mirrored(from);
        }
    }
    if (m.profile.infinity()) resetSelectionBookkeeping(m.computer);

    std::optional<Move> made;
    for (Stage stage : {computerMove, glitch, dontGlitch}) {
        if (m.position.thisturn() != sideCode(Side::Black)) break;
        Computer k(m);
        stage(k);
        if (k.committed()) made = k.committed();
    }
    engine_.audio().drain();

    if (!made) return std::string("the computer found no move for white");
    const PieceId piece = swapped(made->piece);
    const ball::Cell to = mirrored(made->to);
    SelectPiece(game, piece);
    SelectSpace(game, to);
    if (game.position.thisturn() == sideCode(Side::White))
        return "the computer's white move " + objectName(game.profile, piece) + " to " + cellName(to.row, to.col) +
               " was refused";
    return std::nullopt;
}

}  // namespace orb
