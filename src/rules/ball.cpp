#include "rules/ball.h"

#include <cstddef>

namespace orb::ball {

namespace {

struct Offset {
    int dr, dc;
};

// The eight (a, b) leaps of a leaper atom.
constexpr std::array<Offset, 8> leaps(int a, int b) {
    return {{{a, b}, {a, -b}, {-a, b}, {-a, -b}, {b, a}, {b, -a}, {-b, a}, {-b, -a}}};
}
constexpr auto kKnightLeaps = leaps(1, 2);
constexpr auto kCamelLeaps = leaps(1, 3);

void ride(Cell from, Cell to, const std::array<Heading, 4>& headings, int reach, bool diagonal, Ways& out) {
    for (Heading h : headings) {
        Way way;
        way.diagonal = diagonal;
        Cell at = from;
        for (int step = 1; step <= reach; ++step) {
            at = advance(at, h, way.overPole);
            if (at == to) {
                if (out.count < kMaxWays) out.list[static_cast<std::size_t>(out.count++)] = way;
                break;
            }
            if (way.count == way.between.size()) break;  // longer than any reach of the game
            way.between[way.count++] = at;
        }
    }
}

void jump(Cell from, Cell to, const std::array<Offset, 8>& offsets, Ways& out) {
    for (Offset o : offsets) {
        if (leap(from, o.dr, o.dc) != to) continue;
        Way way;
        int row = from.row + o.dr;
        way.overPole = row < 1 || row > kRows;
        if (out.count < kMaxWays) out.list[static_cast<std::size_t>(out.count++)] = way;
    }
}

}  // namespace

void waysTo(Cell from, Cell to, Atom atom, int reach, Ways& out) {
    if (!onBoard(from) || !onBoard(to)) return;
    switch (atom) {
        case Atom::Orthogonal: ride(from, to, kOrthogonal, reach, false, out); break;
        case Atom::Diagonal: ride(from, to, kDiagonal, reach, true, out); break;
        case Atom::Knight: jump(from, to, kKnightLeaps, out); break;
        case Atom::Camel: jump(from, to, kCamelLeaps, out); break;
    }
}

bool orthogonalStep(Cell from, Cell to) {
    Ways w;
    waysTo(from, to, Atom::Orthogonal, 1, w);
    return w.count > 0;
}

bool diagonalStep(Cell from, Cell to) {
    Ways w;
    waysTo(from, to, Atom::Diagonal, 1, w);
    return w.count > 0;
}

}  // namespace orb::ball
