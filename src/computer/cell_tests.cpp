/*
 * Answers whether a cell can be reached by white or black pieces, on the board as it stands or as
 * a considered move would leave it. The tests attacked, covered and defended load one piece after
 * another into the move under test and ask the move check, so they overwrite the loaded move and
 * the shared flags isValid and isDanger. MovedThere sets up the board for the two tests of a
 * considered move, while takesPlainly and nearWhiteKing work from coordinates alone and change
 * nothing.
 */
#include "computer/cell_tests.h"

#include <algorithm>
#include <cstdlib>

#include "computer/orders.h"
#include "play/capture.h"
#include "rules/kinds.h"

namespace orb {

namespace {

using namespace sets;

// A live piece of the kind whose one-cell capture pattern reaches the cell:
// the pawn's diagonal step, the delegate's orthogonal one, over the column
// seam and over a pole as the move check lets them capture. The pieces
// `named` names by the substring test over its object name are left out
// (namedBy: "pawn1" is in "black_pawn12").
bool byAdjacency(const TrialMoves& k, Side s, SlotRange r, ball::Cell cell, bool (*step)(ball::Cell, ball::Cell),
                 const std::optional<PieceId>& named = std::nullopt) {
    for (int n : r) {
        const PieceId id{s, r.kind, n};
        if (!k.present(id) || namedBy(named, r.kind, n)) continue;
        if (step(k.cellOf(id), cell)) return true;
    }
    return false;
}

}  // namespace

bool attacked(TrialMoves& k, ball::Cell cell) {
    k.move.isValid = false;
    bool found = byAdjacency(k, Side::White, kPawns, cell, ball::diagonalStep) ||
                 (k.position.profile.infinity() && byAdjacency(k, Side::White, kDelegates, cell, ball::orthogonalStep));
    // Trial moves run only while nothing is found: after a hit by adjacency the first range breaks
    // at once, with no piece loaded.
    for (const SlotRange& r : orders::of<SlotRange>(k.position.profile, orders::kInfinityAttackTrials, orders::kClassicTrials)) {
        for (int n : r) {
            if (found) break;
            const PieceId id{Side::White, r.kind, n};
            if (!k.present(id)) continue;
            k.load(id);
            k.setTurn(Side::White);
            found = k.checkMove(cell, OwnPiece::Skip);
            // The turn goes back to Black before the result is looked at, so neither a hit nor a
            // miss leaves it White.
            k.setTurn(Side::Black);
        }
        if (found) break;
    }
    if (!found) {
        // Set outright, because the last refused trial has left its own verdict here. An isDanger
        // already true stays true, so a caller reading that flag must clear it beforehand.
        k.move.isValid = true;
        return false;
    }
    k.move.isValid = false;
    k.state.isDanger = true;
    return true;
}

// The piece the move would take, as the move itself finds it.
MovedThere::MovedThere(TrialMoves& k, const PieceId& piece, ball::Cell cell)
    : trial_(k.position, piece, cell, firstTaken(k.position, piece, cell, kLocalCapture), Trial::Blockers::Rebuild) {}

bool attackedThere(TrialMoves& k, const PieceId& piece, ball::Cell cell) {
    // The guard needs a name to live until attacked has returned; a temporary would put the board
    // back before the test.
    const MovedThere there(k, piece, cell);
    return attacked(k, cell);
}

bool kingTakeableThere(TrialMoves& k, const PieceId& piece, ball::Cell cell) {
    // Saved because attacked writes both flags whichever way it answers.
    const bool isValid = k.move.isValid, isDanger = k.state.isDanger;
    bool takeable = false;
    {
        const MovedThere there(k, piece, cell);
        const PieceId king{Side::Black, Kind::King, 0};
        // The king's cell is read after the move is made, so a move of the king itself is judged
        // on its new cell. With no live king the answer is false.
        if (const Entry* e = k.entry(king); e && e->alive() == 1) takeable = attacked(k, {e->row(), e->col()});
    }
    k.move.isValid = isValid;
    k.state.isDanger = isDanger;
    return takeable;
}

bool covered(TrialMoves& k, ball::Cell cell) {
    k.move.isValid = false;
    const std::optional<PieceId> named = k.selected3();
    if (byAdjacency(k, Side::Black, kPawns, cell, ball::diagonalStep, named)) {
        k.move.isValid = true;
        return true;
    }
    for (const SlotRange& r : orders::kClassicTrials) {
        // This ends the whole walk, not just the king's part of it: a range placed after the king
        // in the order would go untried.
        if (r.kind == Kind::King && named && named->kind == Kind::King) return false;
        for (int n : r) {
            const PieceId id{Side::Black, r.kind, n};
            if (!k.present(id) || namedBy(named, r.kind, n)) continue;
            k.load(id);
            k.setTurn(Side::Black);
            bool reaches = k.checkMove(cell, OwnPiece::Skip);
            k.setTurn(Side::Black);
            if (reaches) {
                k.state.isDanger = true;
                return true;  // isValid is 1
            }
        }
    }
    return false;
}

bool defended(TrialMoves& k, std::span<const Defender> order, ball::Cell cell) {
    for (const Defender& d : order)
        for (int n : d.pieces) {
            const PieceId id{Side::Black, d.pieces.kind, n};
            if (!k.present(id)) continue;
            k.position.clearPassOver();
            k.load(id);
            bool reaches = k.checkMove(cell, OwnPiece::Skip);
            const ball::Cell from = k.cellOf(id);
            // The one-cell tests can only add a reach: a Diagonal defender one diagonal step away
            // counts even when the trial move was refused.
            if (d.also == Adjacent::Diagonal && ball::diagonalStep(from, cell)) reaches = true;
            if (d.also == Adjacent::Orthogonal && ball::orthogonalStep(from, cell)) reaches = true;
            if (reaches) {
                // Needed because a reach found by a one-cell test may follow a refused trial.
                k.move.isValid = true;
                return true;
            }
        }
    k.move.isValid = false;
    return false;
}

bool takesPlainly(const Position& c, Kind kind, ball::Cell from, ball::Cell to) {
    const int dr = to.row - from.row, dc = to.col - from.col;
    const int ar = std::abs(dr), ac = std::abs(dc);
    // The cells strictly between the ends of a line of `length` cells.
    auto clear = [&](int length) {
        const int sr = (dr > 0) - (dr < 0), sc = (dc > 0) - (dc < 0);
        // The end cell is left out, so its occupant does not block. From row 3, column 4 to row 6,
        // column 7 the length is 3 and only (4, 5) and (5, 6) are looked at; a length of 1 checks
        // nothing.
        for (int i = 1; i < length; ++i)
            if (c.censusCells().holds(from.row + i * sr, from.col + i * sc)) return false;
        return true;
    };
    for (const MoveAtom& m : kindRules(kind).atoms()) {
        if (m.modality == Modality::Quiet) continue;
        switch (m.atom) {
            case ball::Atom::Orthogonal:
                // Exactly one difference must be zero, which also rules out the starting cell
                // itself. Columns 24 and 1 count as 23 apart.
                if ((ar == 0) != (ac == 0) && std::max(ar, ac) <= m.reach && clear(std::max(ar, ac))) return true;
                break;
            case ball::Atom::Diagonal:
                if (ar == ac && ar >= 1 && ar <= m.reach && clear(ar)) return true;
                break;
            case ball::Atom::Knight:
            case ball::Atom::Camel: {
                const ball::Heading l = ball::leapOf(m.atom);  // (a, b), both positive
                // Comparing absolute differences in both orders covers all eight directions: a
                // leap of 1 and 3 fits one row and three columns, or three rows and one column.
                if ((ar == l.dr && ac == l.dc) || (ar == l.dc && ac == l.dr)) return true;
                break;
            }
        }
    }
    return false;
}

bool nearWhiteKing(const TrialMoves& k, ball::Cell cell) {
    const Entry* king = k.entry({Side::White, Kind::King, 0});
    return king && std::abs(cell.row - king->row()) <= 2 && std::abs(cell.col - king->col()) <= 2;
}

}  // namespace orb
