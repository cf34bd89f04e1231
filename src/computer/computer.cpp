#include "computer/computer.h"

#include "board/setup.h"
#include "play/apply.h"
#include "play/markers.h"
#include "play/move_check.h"
#include "play/position.h"
#include "rules/validation.h"

namespace orb {

Computer::Computer(Controller& controller) : c(controller), turn_(sideNamed(controller.turncolor)) {}

const Entry* Computer::liveEntry(const PieceId& id) const {
    const Entry* e = entry(id);
    return e && (id.kind == Kind::King || e->alive() == 1) ? e : nullptr;
}

ball::Cell Computer::cellOf(const PieceId& id) const {
    const Entry* e = entry(id);
    return e ? ball::Cell{e->row(), e->col()} : ball::Cell{};
}

void Computer::setTurn(Side s) {
    turn_ = s;
    turnChanged_ = true;
}

void Computer::load(const PieceId& piece) {
    selected_ = piece;
    if (const Entry* e = entry(piece)) loaded_ = *e;
}

void Computer::nameSelected3(const PieceId& piece) {
    selected3_ = piece;
    selected3Changed_ = true;
}

bool Computer::tryMove(ball::Cell to, OwnPiece own) {
    cell_ = to;
    c.isValid = false;
    if (!selected_ || !ball::onBoard(to)) return false;
    load(*selected_);  // the move check loads the piece again
    tried_ = true;
    const PieceId& p = *selected_;
    if (!entry(p) || turn_ != p.side) return false;  // the validation judges only the side to move
    c.isValid = moveAllowed(c, p.kind, p.side, {loaded_.row(), loaded_.col()}, to, own == OwnPiece::Test);
    return c.isValid;
}

std::optional<Move> Computer::commit() {
    const std::optional<PieceId> piece = selected_;
    const std::optional<ball::Cell> cell = cell_;
    // The move check again, as it stands now: a verdict left over from
    // another trial, or a cell off the board, plays nothing.
    const bool legal = c.isValid && piece && cell && tryMove(*cell);
    flush();
    if (!legal) return std::nullopt;
    const Move m = moveOf(c, *piece, *cell, Source::Computer, c.killed);
    applyMove(c, m, Source::Computer);
    committed_ = m;
    return m;
}

void Computer::flush() {
    if (turnChanged_ && turn_) c.turncolor = std::string(sideWord(*turn_));
    turnChanged_ = false;
    if (selected_) {
        const PieceId& p = *selected_;
        c.selected = objectName(c.profile, p);
        c.chosenPiece = pieceKey(c.profile, p);
        if (Entry* e = c.registry.at(p)) c.relayChosenPiece = e;
        c.aliveState = loaded_.alive();
        c.currentPositionX = loaded_.row();
        c.currentPositionY = loaded_.col();
        selected_.reset();
    }
    if (cell_) {
        c.selected2 = cellName(cell_->row, cell_->col);
        sortBoneMove(c);
        if (tried_) {
            c.tryPositionX = cell_->row;
            c.tryPositionY = cell_->col;
        }
        cell_.reset();
    }
    tried_ = false;
    if (selected3Changed_ && selected3_) c.selected3 = objectName(c.profile, *selected3_);
    selected3Changed_ = false;
}

void endMovedTurn(Controller& c, bool cancels) {
    showLastMove(c, c, c);
    c.isValid = false;
    c.isDanger = false;
    if (cancels) {
        c.cancelInvoke("glitch");
        c.cancelInvoke("dontGlitch");
    }
}

Trial::Trial(Controller& c, const PieceId& mover, ball::Cell to, std::optional<PieceId> captured, Blockers mode)
    : c_(c), mode_(mode), movingXWas_(c.movingX), movingYWas_(c.movingY) {
    if (const Entry* from = mode_ == Blockers::PassOver ? c.registry.at(mover) : nullptr) {
        c_.movingX = from->row();
        c_.movingY = from->col();
    }
    // The writes a move's change of the position begins with.
    if (captured) writes_[0] = take(c.registry, *captured);
    writes_[1] = place(c.registry, mover, to);
    if (mode_ == Blockers::Rebuild) recordGrid(c_);
}

Trial::~Trial() {
    for (auto w = writes_.rbegin(); w != writes_.rend(); ++w) w->undo();
    c_.movingX = movingXWas_;
    c_.movingY = movingYWas_;
    if (mode_ == Blockers::Rebuild) recordGrid(c_);
}

}  // namespace orb
