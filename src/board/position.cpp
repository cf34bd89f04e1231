/*
 * Lays out the starting position, applies played moves and keeps the census in step with the
 * registry. The length of the census arrays is what marks a game as started, so start sizes them
 * first; until then a rebuild does nothing. A move's change writes the registry in a fixed order
 * and rebuilds the census once, at the end.
 */
#include "board/position.h"

#include <utility>

#include "board/cell_angles.h"
#include "board/census.h"
#include "board/layout.h"
#include "engine/log.h"

namespace orb {

PieceId promotedTo(const PieceId& piece) {
    return {piece.side, piece.kind == Kind::Delegate ? Kind::Genie : Kind::Queen, piece.n};
}

Entry promotedAway(const Profile& p, const PieceId& piece) {
    return piece.kind == Kind::Pawn && p.offline() ? Entry{{0, 1200, 1200}} : Entry{};
}

Position::Position(const Profile& p) : profile(p), registry_(p) {}

void Position::start(Log& log) {
    censusX_.assign(kCensusLength, 0);
    censusY_.assign(kCensusLength, 0);
    for (const Placement& p : startingPlacements(profile)) registry_.create(p.id, Entry{{1, p.row, p.col}});
    for (const PieceId& id : zeroEntries(profile)) registry_.create(id, Entry{});
    for (int r = 1; r <= 12; ++r) {
        // Index 0 of a row repeats column 1, so columns can be used directly as indices; row 0 of
        // the grid stays empty.
        std::vector<glm::vec3> row(25);
        row[0] = cellAngles(r, 1);
        for (int col = 1; col <= 24; ++col) row[static_cast<size_t>(col)] = cellAngles(r, col);
        rowcol_[static_cast<size_t>(r)] = std::move(row);
    }
    recordGrid(log);
}

Outcome Position::change(Move m, bool switchesTurn) {
    Outcome o{std::move(m)};
    const Move& made = o.move;
    // The pieces taken first: a received move takes whatever stands there,
    // the mover too, were it there.
    for (const PieceId& id : made.captured) {
        takeOff(id);
        if (id.kind == Kind::King) o.kingTaken[id.side == Side::White ? 0 : 1] = true;
    }
    putOn(made.piece, made.to);
    for (const PieceId& from : made.promoted) {
        // Must follow the mover's step onto its target: the copy hands the new piece that cell and
        // the alive flag, and only then is the old entry overwritten.
        Entry& left = *registry_.at(from);
        *registry_.at(promotedTo(from)) = left;
        left = promotedAway(profile, from);
    }
    if (switchesTurn) nextTurn();
    if (o.kingTaken[0]) whitealive_ = false;
    if (o.kingTaken[1]) blackalive_ = false;
    rebuildCensus();
    return o;
}

void Position::nextTurn() {
    // Codes 1 and 2 add up to 3, so the subtraction swaps them.
    if (isSideCode(thisturn_)) thisturn_ = 3 - thisturn_;
}

bool Position::setSideToMove(int code) {
    if (thisturn_ == code) return false;
    thisturn_ = code;
    return true;
}

bool Position::setAlive(Side s, bool alive) {
    bool& flag = s == Side::White ? whitealive_ : blackalive_;
    if (flag == alive) return false;
    flag = alive;
    return true;
}

bool Position::started() const { return censusX_.size() >= kCensusLength; }

void Position::rebuildCensus() {
    if (!started()) return;
    const auto& slots = censusSlots(profile.rules);
    for (size_t i = 0; i < slots.size(); ++i) {
        const Entry* e = registry_.at(slots[i]);
        // The alive flag is not consulted: a captured piece gives 0, 0 because its entry was
        // zeroed, a pawn promoted offline 1200, 1200.
        censusX_[i] = e ? e->row() : 0;
        censusY_[i] = e ? e->col() : 0;
    }
    censusCells_ = censusCellsOf(profile.rules, censusX_, censusY_);
}

void Position::recordGrid(Log& log) {
    const bool wasStarted = started();
    rebuildCensus();
    if (wasStarted && profile.ownNumbering) log.info("grid recorded");
}

}  // namespace orb
