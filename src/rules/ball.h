#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "board/cell_bits.h"

namespace orb::ball {

// The geometry of the ball: 12 rows by 24 columns. Columns wrap (24 is next
// to 1) on every row; rows do not. Rows 1 and 12 are the polar rows: a line
// that leaves the ball beyond one of them goes on over the pole, on the same
// polar row, a straight line on the opposite meridian (12 columns on) and a
// diagonal one beside it (11 columns on in the direction it was going).

inline constexpr int kRows = CellBits::kRows;
inline constexpr int kColumns = CellBits::kColumns;
inline constexpr int kCells = CellBits::kCells;

constexpr bool onBoard(Cell c) { return CellBits::onBoard(c.row, c.col); }

// Any column number brought into 1..24.
constexpr int wrapColumn(int col) {
    int m = (col - 1) % kColumns;
    return (m < 0 ? m + kColumns : m) + 1;
}

// The column on the far side of the ball.
constexpr int meridian(int col) { return wrapColumn(col + kColumns / 2); }

// The rows and columns of one step: a direction of travel (each -1, 0 or 1)
// or a whole leap. Every table of directions is of this type.
struct Heading {
    int dr = 0;
    int dc = 0;
    friend constexpr bool operator==(Heading, Heading) = default;
};

inline constexpr std::array<Heading, 4> kOrthogonal{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
inline constexpr std::array<Heading, 4> kDiagonal{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

// The eight (a, b) leaps of a leaper atom, in the order of its lines.
constexpr std::array<Heading, 8> leaps(int a, int b) {
    return {{{a, b}, {a, -b}, {-a, b}, {-a, -b}, {b, a}, {b, -a}, {-b, a}, {-b, -a}}};
}
inline constexpr std::array<Heading, 8> kKnightLeaps = leaps(1, 2);
inline constexpr std::array<Heading, 8> kCamelLeaps = leaps(1, 3);

// One step along a heading. Over a pole the step stays on the polar row and
// the heading turns back toward the equator; `crossed` is set then.
constexpr Cell advance(Cell c, Heading& h, bool& crossed) {
    int row = c.row + h.dr;
    if (row >= 1 && row <= kRows) return {row, wrapColumn(c.col + h.dc)};
    crossed = true;
    int col = wrapColumn(c.col + kColumns / 2 - h.dc);
    h.dr = -h.dr;
    return {c.row, col};
}

// The pole fold: a point reached by plain offsets, brought onto the ball. A
// row past a polar row goes on over the pole, reflected onto the far side
// (12 columns on); the column wraps. Rows more than 12 past a pole are never
// reached.
constexpr Cell fold(Cell at) {
    int row = at.row, col = at.col;
    if (row < 1) {
        row = 1 - row;
        col += kColumns / 2;
    } else if (row > kRows) {
        row = 2 * kRows + 1 - row;
        col += kColumns / 2;
    }
    return {row, wrapColumn(col)};
}

// A leap of dr rows and dc columns: the row part runs straight, over the pole
// when it gets there, and the column part is counted from where it lands, so
// a leap over the pole ends beside the opposite meridian.
constexpr Cell leap(Cell from, int dr, int dc) { return fold({from.row + dr, from.col + dc}); }
// d steps of a heading at once, folded in the same way.
constexpr Cell leap(Cell from, Heading h, int d) { return leap(from, h.dr * d, h.dc * d); }

// Leaper and rider atoms: a rider repeats its step up to its reach, a leaper
// jumps once.
enum class Atom : uint8_t {
    Orthogonal,  // (1, 0): one row or one column
    Diagonal,    // (1, 1)
    Knight,      // (1, 2) leap
    Camel,       // (1, 3) leap
};

constexpr bool rides(Atom a) { return a == Atom::Orthogonal || a == Atom::Diagonal; }

// A leaper atom's leap (its first, of a rows and b columns, a < b); none for a rider.
constexpr Heading leapOf(Atom a) {
    return a == Atom::Knight ? kKnightLeaps[0] : a == Atom::Camel ? kCamelLeaps[0] : Heading{};
}

// The rider atom whose line a one-cell heading follows.
constexpr Atom riderOf(Heading h) { return h.dr != 0 && h.dc != 0 ? Atom::Diagonal : Atom::Orthogonal; }

// Room for every way an atom has from one cell to another: a rider's one a
// heading at most, a leaper's one a leap.
inline constexpr int kMaxWays = 8;

// ---- The ways between cells, precomputed: the checks and the scans read
// these tables instead of stepping the rays again.

// A cell's number in the tables (and in CellBits): row by row from (1, 1) = 0.
constexpr int cellNumber(Cell c) { return CellBits::number(c.row, c.col); }
constexpr Cell cellOfNumber(int n) { return {CellBits::rowOf(n), CellBits::colOf(n)}; }

// The longest reach of any rider of the game; the tables hold every step up to it.
inline constexpr int kMaxReach = 7;

// An atom's lines from one cell. A rider's four headings, in the order of
// kOrthogonal or kDiagonal: the cells of its steps 1 to kMaxReach, at
// `steps[h * kMaxReach + s - 1]`. A leaper's eight leaps at `steps[0]` to
// `steps[7]`, in the order of kKnightLeaps or kCamelLeaps.
struct AtomLines {
    std::array<uint16_t, 4 * kMaxReach> steps;
    CellBits reached;  // every cell of `steps`
};

// The ball looks the same from every column: what holds between two cells on
// the board depends on their rows and the columns from one to the other only.
// A pair of cells as an index 0 to kPairs - 1 of a table of such facts.
inline constexpr int kPairs = kRows * kRows * kColumns;
constexpr size_t pairIndex(Cell from, Cell to) {
    const int turn = to.col - from.col < 0 ? to.col - from.col + kColumns : to.col - from.col;
    return static_cast<size_t>(((from.row - 1) * kRows + to.row - 1) * kColumns + turn);
}

namespace detail {
// Computed while the program is compiled (ball.cpp); read through the functions below.
extern const std::array<std::array<AtomLines, kCells>, 4> kAtomLines;
// By atom, the row of `from`, the row of `to` and the columns from one to the other.
extern const std::array<uint16_t, 4 * kPairs> kArrivals;
constexpr size_t arrivalSlot(Atom atom, Cell from, Cell to) {
    return static_cast<size_t>(atom) * kPairs + pairIndex(from, to);
}
}  // namespace detail

// The lines of the atom from a cell on the board.
inline const AtomLines& atomLines(Atom atom, Cell from) {
    return detail::kAtomLines[static_cast<size_t>(atom)][static_cast<size_t>(cellNumber(from))];
}

// How the atom reaches one cell from another, in 16 bits. A rider: for
// heading h, bits 4h to 4h + 2 hold the first step (1 to kMaxReach) that
// lands on the cell, 0 for none, and bit 4h + 3 whether that way goes over a
// pole. A leaper: bit i when leap i lands there, bit 8 + i when it goes over
// a pole. 0: not within kMaxReach.
inline uint16_t arrival(Atom atom, Cell from, Cell to) {
    if (!onBoard(from) || !onBoard(to)) return 0;
    return detail::kArrivals[detail::arrivalSlot(atom, from, to)];
}

// One way of the tables: the numbers of the cells strictly between, in order
// (pointing into the tables), whether it goes over a pole, and whether it is
// a diagonal's.
struct WayRef {
    const uint16_t* between;
    uint8_t count;
    bool overPole;
    bool diagonal;
};

struct FoundWays {
    std::array<WayRef, kMaxWays> list;  // only the first `count` are set; nothing zeroes the rest
    int count = 0;
    const WayRef* begin() const { return list.data(); }
    const WayRef* end() const { return list.data() + count; }
};

// An arrival code with the rider's ways longer than `reach` left out.
constexpr uint16_t withinReach(Atom atom, uint16_t code, int reach) {
    if (!rides(atom)) return code;
    for (unsigned h = 0; h < 4; ++h)
        if (static_cast<int>((code >> (4 * h)) & 7u) > reach) code &= static_cast<uint16_t>(~(15u << (4 * h)));
    return code;
}

// Calls f(WayRef) for each way of an arrival code of the atom from `from`, in
// the order of the atom's headings or leaps.
template <class F>
void eachWayOf(Cell from, Atom atom, uint16_t code, F&& f) {
    if (code == 0) return;
    if (!rides(atom)) {
        for (unsigned i = 0; i < 8; ++i)
            if ((code >> i) & 1u) f(WayRef{nullptr, 0, ((code >> (8 + i)) & 1u) != 0, false});
        return;
    }
    const uint16_t* steps = atomLines(atom, from).steps.data();
    const bool diagonal = atom == Atom::Diagonal;
    for (unsigned h = 0; h < 4; ++h) {
        const int step = static_cast<int>((code >> (4 * h)) & 7u);
        if (step == 0) continue;
        f(WayRef{steps + h * kMaxReach, static_cast<uint8_t>(step - 1), ((code >> (4 * h + 3)) & 1u) != 0, diagonal});
    }
}

// Calls f(WayRef) for each way the atom reaches `to` from `from` within
// `reach` steps (a leaper's reach is 1), in the order of its headings or
// leaps, read from the tables; `reach` is at most kMaxReach. Two cells off
// the board have no way.
template <class F>
void eachWay(Cell from, Cell to, Atom atom, int reach, F&& f) {
    eachWayOf(from, atom, withinReach(atom, arrival(atom, from, to), reach), f);
}

// The same ways added to a list.
inline void findWays(Cell from, Cell to, Atom atom, int reach, FoundWays& out) {
    eachWay(from, to, atom, reach, [&](const WayRef& w) {
        if (out.count < kMaxWays) out.list[static_cast<size_t>(out.count++)] = w;
    });
}

// Every cell the atom reaches from the cell within `reach`, added to `out`.
void addReached(Cell from, Atom atom, int reach, CellBits& out);

// The one-cell step patterns: to a neighbour in a row or column (over the
// pole: the opposite meridian of the polar row), and to a diagonal neighbour
// (over the pole: the two cells beside it). The pawn takes on the diagonal
// pattern and steps on the orthogonal one (pawnKill, pawnPass), the delegate
// the other way round (delegateKill, delegatePass): the validation's pawn and
// delegate blocks and the computer's protected tests ask these two.
bool orthogonalStep(Cell from, Cell to);
bool diagonalStep(Cell from, Cell to);

}  // namespace orb::ball
