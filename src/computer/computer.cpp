#include "computer/computer.h"

#include "board/setup.h"
#include "play/apply.h"
#include "play/markers.h"
#include "play/move_check.h"
#include "play/position.h"
#include "rules/validation.h"

namespace orb {

TrialMoves::TrialMoves(Position& p, MoveUnderTest& m, ComputerState& s)
    : position(p), move(m), state(s), turn_(m.turncolor) {}

Computer::Computer(Controller& controller)
    : TrialMoves(controller.position, controller.move, controller.computer), c(controller) {}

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
    if (const Entry* e = entry(piece)) loaded_ = *e;
}

void TrialMoves::nameSelected3(const PieceId& piece) {
    selected3_ = piece;
    selected3Changed_ = true;
}

bool TrialMoves::tryMove(ball::Cell to, OwnPiece own) {
    cell_ = to;
    move.isValid = false;
    if (!selected_ || !ball::onBoard(to)) return false;
    load(*selected_);  // the move check loads the piece again
    tried_ = true;
    const PieceId& p = *selected_;
    if (!entry(p) || turn_ != p.side) return false;  // the validation judges only the side to move
    move.isValid = moveAllowed(position, p.kind, p.side, {loaded_.row(), loaded_.col()}, to, own == OwnPiece::Test);
    return move.isValid;
}

std::optional<Move> Computer::commit() {
    const std::optional<PieceId> piece = loaded();
    const std::optional<ball::Cell> cell = aimed();
    // The move check again, as it stands now: a verdict left over from
    // another trial, or a cell off the board, plays nothing.
    const bool legal = c.move.isValid && piece && cell && tryMove(*cell);
    flush();
    if (!legal) return std::nullopt;
    const Move m = moveOf(c.position, *piece, *cell, Source::Computer, c.exchange.killed);
    applyMove(c, m, Source::Computer);
    committed_ = m;
    return m;
}

void TrialMoves::flush() {
    MoveUnderTest& m = move;
    const Profile& profile = position.profile;
    if (turnChanged_ && turn_) m.turncolor = turn_;
    turnChanged_ = false;
    if (selected_) {
        const PieceId& p = *selected_;
        m.selected = p;
        m.chosenPiece = p;
        if (Entry* e = position.registry.at(p)) m.relayChosenPiece = e;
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
    if (selected3Changed_ && selected3_) state.selected3 = objectName(profile, *selected3_);
    selected3Changed_ = false;
}

void endMovedTurn(Controller& c, bool cancels) {
    showLastMove(c.move, c.probes, c.scene);
    c.move.isValid = false;
    c.computer.isDanger = false;
    if (cancels) {
        c.cancelInvoke("glitch");
        c.cancelInvoke("dontGlitch");
    }
}

Trial::Trial(Position& p, const PieceId& mover, ball::Cell to, std::optional<PieceId> captured, Blockers mode)
    : p_(p), mode_(mode), movingXWas_(p.movingX), movingYWas_(p.movingY) {
    if (const Entry* from = mode_ == Blockers::PassOver ? p.registry.at(mover) : nullptr) {
        p_.movingX = from->row();
        p_.movingY = from->col();
    }
    // The writes a move's change of the position begins with.
    if (captured) writes_[0] = take(p.registry, *captured);
    writes_[1] = place(p.registry, mover, to);
    if (mode_ == Blockers::Rebuild) rebuildCensus(p_);
}

Trial::~Trial() {
    for (auto w = writes_.rbegin(); w != writes_.rend(); ++w) w->undo();
    p_.movingX = movingXWas_;
    p_.movingY = movingYWas_;
    if (mode_ == Blockers::Rebuild) rebuildCensus(p_);
}

}  // namespace orb
