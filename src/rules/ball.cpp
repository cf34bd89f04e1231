/*
 * Works out at compile time where each atom leads from every cell of the ball, so that reach
 * questions become lookups. Each AtomTable walks its atom's lines once, storing for every cell the
 * targets in step order and as a set, and for column 1 a packed code of how each target is
 * reached. The tables are then copied into kAtomLines and kArrivals. Pieces on the board play no
 * part: a line runs on through occupied cells.
 */
#include "rules/ball.h"

#include <cstddef>

namespace orb::ball {

namespace {

// The lines of one atom from every cell, stepped by `advance` and `leap`
// while the program is compiled; and from them how each cell is reached from
// column 1, which gives every column by turning the ball. One table an atom,
// each a constant of its own, keeps every evaluation within what a compiler
// allows one constant expression.
struct AtomTable {
    std::array<AtomLines, kCells> lines{};
    std::array<uint16_t, kPairs> arrivals{};

    constexpr explicit AtomTable(Atom atom) {
        for (int n = 0; n < kCells; ++n) {
            const Cell from = cellOfNumber(n);
            switch (atom) {
                case Atom::Orthogonal: rider(from, kOrthogonal); break;
                case Atom::Diagonal: rider(from, kDiagonal); break;
                case Atom::Knight: leaper(from, kKnightLeaps); break;
                case Atom::Camel: leaper(from, kCamelLeaps); break;
            }
        }
    }

    constexpr void rider(Cell from, const std::array<Heading, 4>& headings) {
        AtomLines& l = lines[static_cast<size_t>(cellNumber(from))];
        for (size_t h = 0; h < headings.size(); ++h) {
            Heading heading = headings[h];
            bool crossed = false;
            Cell at = from;
            for (int step = 1; step <= kMaxReach; ++step) {
                at = advance(at, heading, crossed);
                const int number = cellNumber(at);
                // The headings lie one after another, kMaxReach slots each: step 3 of heading 1 is
                // at kMaxReach + 2.
                l.steps[h * kMaxReach + static_cast<size_t>(step - 1)] = static_cast<uint16_t>(number);
                l.reached.set(number);
                uint16_t& code = arrivals[pairIndex(from, at)];
                const unsigned shift = 4 * static_cast<unsigned>(h);
                // Each heading has four bits, the step in the low three and the crossing flag
                // above them: step 3 of heading 2 after a crossing is 3 + 8 = 11, shifted by 8. A
                // line that meets a cell again keeps its first, shortest arrival. A step must not
                // exceed 7, or it would spill into the flag.
                if (from.col == 1 && ((code >> shift) & 7u) == 0)
                    code |= static_cast<uint16_t>((static_cast<unsigned>(step) | (crossed ? 8u : 0u)) << shift);
            }
        }
    }

    constexpr void leaper(Cell from, const std::array<Heading, 8>& offsets) {
        AtomLines& l = lines[static_cast<size_t>(cellNumber(from))];
        // 0 is a real cell number, so slots that no leap fills need a value no cell has.
        for (uint16_t& x : l.steps) x = UINT16_MAX;
        for (size_t i = 0; i < offsets.size(); ++i) {
            const Cell at = leap(from, offsets[i].dr, offsets[i].dc);
            l.steps[i] = static_cast<uint16_t>(cellNumber(at));
            l.reached.set(cellNumber(at));
            const int row = from.row + offsets[i].dr;
            const bool over = row < 1 || row > kRows;
            // Bit i names the offset and bit 8 + i says it ran past the first or last row: from
            // row 1, an offset of -2 rows at index 3 gives row -1 and sets bits 3 and 11.
            if (from.col == 1) arrivals[pairIndex(from, at)] |= static_cast<uint16_t>((1u << i) | (over ? 1u << (8 + i) : 0u));
        }
    }
};

constexpr AtomTable kOrthogonalTable(Atom::Orthogonal);
constexpr AtomTable kDiagonalTable(Atom::Diagonal);
constexpr AtomTable kKnightTable(Atom::Knight);
constexpr AtomTable kCamelTable(Atom::Camel);
// In the order of `Atom`.
constexpr std::array<const AtomTable*, 4> kTables{&kOrthogonalTable, &kDiagonalTable, &kKnightTable, &kCamelTable};

// Laid out atom by atom: the code of a pair is at atom * kPairs plus the pair's index.
constexpr std::array<uint16_t, 4 * kPairs> allArrivals() {
    std::array<uint16_t, 4 * kPairs> all{};
    for (size_t atom = 0; atom < kTables.size(); ++atom)
        for (size_t i = 0; i < static_cast<size_t>(kPairs); ++i) all[atom * kPairs + i] = kTables[atom]->arrivals[i];
    return all;
}

}  // namespace

// Must list the atoms in the same order as kTables.
constinit const std::array<std::array<AtomLines, kCells>, 4> detail::kAtomLines = {
    kOrthogonalTable.lines, kDiagonalTable.lines, kKnightTable.lines, kCamelTable.lines};
constinit const std::array<uint16_t, 4 * kPairs> detail::kArrivals = allArrivals();

// Adds to `out` without clearing it, so calls for several atoms can build one set. A cell off the
// board adds nothing.
void addReached(Cell from, Atom atom, int reach, CellBits& out) {
    if (!onBoard(from)) return;
    const AtomLines& l = atomLines(atom, from);
    // `reach` does not limit a leaper, and a rider at full reach takes every step, so both use the
    // ready set.
    if (!rides(atom) || reach >= kMaxReach) {
        out |= l.reached;
        return;
    }
    // Reach 2 sets the first two steps of each heading; reach 0 sets none.
    for (size_t h = 0; h < 4; ++h)
        for (int step = 1; step <= reach; ++step) out.set(l.steps[h * kMaxReach + static_cast<size_t>(step - 1)]);
}

bool orthogonalStep(Cell from, Cell to) { return withinReach(Atom::Orthogonal, arrival(Atom::Orthogonal, from, to), 1) != 0; }

bool diagonalStep(Cell from, Cell to) { return withinReach(Atom::Diagonal, arrival(Atom::Diagonal, from, to), 1) != 0; }

}  // namespace orb::ball
