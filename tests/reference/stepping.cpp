// The stepping the precomputed tables replaced: see stepping.h.
#include "reference/stepping.h"

#include <cstddef>

namespace orb::reference {

namespace {

using ball::Cell;
using ball::Heading;

// The heading is copied for each line because advance turns it at a pole, and one Way gathers the
// cells and the crossing of that line. The target is tested before a cell is stored, so `between`
// holds neither end: a target 3 steps off leaves 2 cells.
void ride(Cell from, Cell to, const std::array<Heading, 4>& headings, int reach, bool diagonal, Ways& out) {
    for (Heading h : headings) {
        Way way;
        way.diagonal = diagonal;
        Cell at = from;
        for (int step = 1; step <= reach; ++step) {
            at = ball::advance(at, h, way.overPole);
            if (at == to) {
                if (out.count < ball::kMaxWays) out.list[static_cast<std::size_t>(out.count++)] = way;
                break;
            }
            if (way.count == way.between.size()) break;  // longer than any reach of the game
            way.between[way.count++] = at;
        }
    }
}

// A leaper's `between` stays empty, so no piece can block it. The crossing is read from the
// unfolded row: from row 1 an offset of -2 gives -1, which is over the pole.
void jump(Cell from, Cell to, const std::array<Heading, 8>& offsets, Ways& out) {
    for (Heading o : offsets) {
        if (ball::leap(from, o.dr, o.dc) != to) continue;
        Way way;
        int row = from.row + o.dr;
        way.overPole = row < 1 || row > ball::kRows;
        if (out.count < ball::kMaxWays) out.list[static_cast<std::size_t>(out.count++)] = way;
    }
}

}  // namespace

void waysTo(Cell from, Cell to, ball::Atom atom, int reach, Ways& out) {
    // Ways are appended, so a caller can gather several atoms in one `out`.
    if (!ball::onBoard(from) || !ball::onBoard(to)) return;
    switch (atom) {
        case ball::Atom::Orthogonal: ride(from, to, ball::kOrthogonal, reach, false, out); break;
        case ball::Atom::Diagonal: ride(from, to, ball::kDiagonal, reach, true, out); break;
        case ball::Atom::Knight: jump(from, to, ball::kKnightLeaps, out); break;
        case ball::Atom::Camel: jump(from, to, ball::kCamelLeaps, out); break;
    }
}

}  // namespace orb::reference
