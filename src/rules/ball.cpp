#include "rules/ball.h"

#include <cstddef>

namespace orb::ball {

namespace {

// The lines of every atom from every cell, stepped by `advance` and `leap`
// while the program is compiled; and from them how each cell is reached from
// column 1, which gives every column by turning the ball.
struct Tables {
    std::array<std::array<AtomLines, kCells>, 4> lines{};
    std::array<uint16_t, 4 * kPairs> arrivals{};

    static constexpr size_t slot(Atom atom, Cell from, Cell to) { return detail::arrivalSlot(atom, from, to); }

    constexpr Tables() {
        for (int n = 0; n < kCells; ++n) {
            const Cell from = cellOfNumber(n);
            rider(Atom::Orthogonal, from, kOrthogonal);
            rider(Atom::Diagonal, from, kDiagonal);
            leaper(Atom::Knight, from, kKnightLeaps);
            leaper(Atom::Camel, from, kCamelLeaps);
        }
    }

    constexpr void rider(Atom atom, Cell from, const std::array<Heading, 4>& headings) {
        AtomLines& l = lines[static_cast<size_t>(atom)][static_cast<size_t>(cellNumber(from))];
        l = {};
        for (size_t h = 0; h < headings.size(); ++h) {
            Heading heading = headings[h];
            bool crossed = false;
            Cell at = from;
            for (int step = 1; step <= kMaxReach; ++step) {
                at = advance(at, heading, crossed);
                const int number = cellNumber(at);
                l.steps[h * kMaxReach + static_cast<size_t>(step - 1)] = static_cast<uint16_t>(number);
                l.reached.set(number);
                uint16_t& code = arrivals[slot(atom, from, at)];
                const unsigned shift = 4 * static_cast<unsigned>(h);
                if (from.col == 1 && ((code >> shift) & 7u) == 0)
                    code |= static_cast<uint16_t>((static_cast<unsigned>(step) | (crossed ? 8u : 0u)) << shift);
            }
        }
    }

    constexpr void leaper(Atom atom, Cell from, const std::array<Heading, 8>& offsets) {
        AtomLines& l = lines[static_cast<size_t>(atom)][static_cast<size_t>(cellNumber(from))];
        l = {};
        for (uint16_t& x : l.steps) x = UINT16_MAX;
        for (size_t i = 0; i < offsets.size(); ++i) {
            const Cell at = leap(from, offsets[i].dr, offsets[i].dc);
            l.steps[i] = static_cast<uint16_t>(cellNumber(at));
            l.reached.set(cellNumber(at));
            const int row = from.row + offsets[i].dr;
            const bool over = row < 1 || row > kRows;
            if (from.col == 1) arrivals[slot(atom, from, at)] |= static_cast<uint16_t>((1u << i) | (over ? 1u << (8 + i) : 0u));
        }
    }
};

constexpr Tables kTables;

}  // namespace

constinit const std::array<std::array<AtomLines, kCells>, 4> detail::kAtomLines = kTables.lines;
constinit const std::array<uint16_t, 4 * kPairs> detail::kArrivals = kTables.arrivals;

void addReached(Cell from, Atom atom, int reach, CellBits& out) {
    if (!onBoard(from)) return;
    const AtomLines& l = atomLines(atom, from);
    if (!rides(atom) || reach >= kMaxReach) {
        out |= l.reached;
        return;
    }
    for (size_t h = 0; h < 4; ++h)
        for (int step = 1; step <= reach; ++step) out.set(l.steps[h * kMaxReach + static_cast<size_t>(step - 1)]);
}

bool orthogonalStep(Cell from, Cell to) { return withinReach(Atom::Orthogonal, arrival(Atom::Orthogonal, from, to), 1) != 0; }

bool diagonalStep(Cell from, Cell to) { return withinReach(Atom::Diagonal, arrival(Atom::Diagonal, from, to), 1) != 0; }

}  // namespace orb::ball
