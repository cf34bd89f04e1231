/*
 * Holds the computer's move under test in private members while it is tried, and copies it to the
 * shared fields in one step. A caller loads a piece, checks it against cells, then commits; the
 * commit checks again, writes the fields and hands the move to the virtual play. Computer supplies
 * that step for the real game, while Trial changes the registry for one scope so that checks can
 * judge a position not yet played.
 */
#include "computer/computer.h"

#include <utility>

#include "board/position.h"
#include "engine/engine.h"
#include "play/apply.h"
#include "play/click.h"
#include "play/controller.h"
#include "play/markers.h"
#include "play/move_check.h"
#include "rules/validation.h"

namespace orb {

TrialMoves::TrialMoves(Position& p, MoveUnderTest& m, ComputerState& s, Random& r, Log& l, const PersonsMove& persons)
    : position(p), move(m), state(s), random(r), log(l), personsMove(persons), turn_(m.turncolor) {}

const Entry* TrialMoves::liveEntry(const PieceId& id) const {
    const Entry* e = entry(id);
    return e && (id.kind == Kind::King || e->alive() == 1) ? e : nullptr;
}

ball::Cell TrialMoves::cellOf(const PieceId& id) const {
    const Entry* e = entry(id);
    return e ? ball::Cell{e->row(), e->col()} : ball::Cell{};
}

void TrialMoves::setTurn(Side s) {
    turn_ = s;
    turnChanged_ = true;
}

void TrialMoves::load(const PieceId& piece) {
    selected_ = piece;
    // An empty slot leaves the previous piece's data in loaded_; checkMove looks the entry up
    // again and refuses, so that stale cell is not judged.
    if (const Entry* e = entry(piece)) loaded_ = *e;
}

void TrialMoves::nameSelected3(const PieceId& piece) {
    selected3_ = piece;
    selected3Changed_ = true;
}

bool TrialMoves::checkMove(ball::Cell to, OwnPiece own) {
    cell_ = to;
    move.isValid = false;
    if (!selected_ || !ball::onBoard(to)) return false;
    // Reloading takes the origin from the registry as it stands, so a load made inside a Trial's
    // scope does not leave the trial cell behind.
    load(*selected_);  // the move check loads the piece again
    tried_ = true;
    const PieceId& p = *selected_;
    if (!entry(p) || turn_ != p.side) return false;  // the validation judges only the side to move
    move.isValid = moveAllowed(position, p.kind, p.side, {loaded_.row(), loaded_.col()}, to, own == OwnPiece::Test);
    return move.isValid;
}

// Only the last cell counts: after checks on (2,3) and then (4,3), (4,3) is judged and played,
// even if only (2,3) was legal. The copies are needed because flush empties selected_ and cell_,
// so a further move needs a new load.
std::optional<Move> TrialMoves::commit() {
    const std::optional<PieceId> piece = selected_;
    const std::optional<ball::Cell> cell = cell_;
    // Its own move check, as the board stands now: a move no longer legal
    // (whatever a trial found before), or a cell off the board, plays nothing.
    const bool legal = piece && cell && checkMove(*cell);
    flush();
    if (!legal) return std::nullopt;
    committed_ = play(*piece, *cell);
    return committed_;
}

void TrialMoves::endTurn(bool cancels) {
    turnEnded(cancels);
    move.isValid = false;
    state.isDanger = false;
}

// Also runs from the base destructor, when the derived part is already gone, so it must not call
// play or turnEnded. Pending values are dropped once written, so a repeated call does not write
// them twice.
void TrialMoves::flush() {
    MoveUnderTest& m = move;
    if (turnChanged_ && turn_) m.turncolor = turn_;
    turnChanged_ = false;
    if (selected_) {
        const PieceId& p = *selected_;
        m.selected = p;
        m.chosenPiece = p;
        if (const Entry* e = position.registry().at(p)) m.relayChosenPiece = e;
        m.aliveState = loaded_.alive();
        m.currentPosition = {loaded_.row(), loaded_.col()};
        selected_.reset();
    }
    if (cell_) {
        m.selected2 = *cell_;
        readCell(m, *cell_);
        if (tried_) {
            m.tryPosition = *cell_;
        }
        cell_.reset();
    }
    tried_ = false;
    if (selected3Changed_ && selected3_) state.selected3 = selected3_;
    selected3Changed_ = false;
}

Computer::Computer(Controller& game)
    : TrialMoves(game.position, game.move, game.computer, game.engine.random(), game.engine.log(), game.personsMove),
      game_(game) {}

Move Computer::play(const PieceId& piece, ball::Cell to) { return playComputerMove(game_, piece, to); }

void Computer::turnEnded(bool cancels) {
    showLastMove(game_.move, game_.probes, game_.scene);
    if (!cancels) return;
    game_.cancelInvoke("glitch");
    game_.cancelInvoke("dontGlitch");
}

void Computer::setComputerCurrent() { loadSelected(game_); }

void Computer::executeComp() { orb::executeComp(game_); }

void Computer::restoreSelection(const std::optional<PieceId>& before) { orb::restoreSelection(game_, before); }

Trial::Trial(Position& p, const PieceId& mover, ball::Cell to, std::optional<PieceId> captured, Blockers mode)
    : p_(p), undo_(p.writeTrial(mover, to, captured, mode)) {}

Trial::~Trial() { p_.undo(std::move(undo_)); }

}  // namespace orb
