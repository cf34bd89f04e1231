#pragma once

#include <array>
#include <cstdint>

namespace orb::ball {

// The geometry of the ball: 12 rows by 24 columns. Columns wrap (24 is next
// to 1) on every row; rows do not. Rows 1 and 12 are the polar rows: a line
// that leaves the ball beyond one of them goes on over the pole, on the same
// polar row, a straight line on the opposite meridian (12 columns on) and a
// diagonal one beside it (11 columns on in the direction it was going).

inline constexpr int kRows = 12;
inline constexpr int kColumns = 24;
inline constexpr int kCells = kRows * kColumns;

struct Cell {
    int row = 0;
    int col = 0;
    friend constexpr bool operator==(Cell, Cell) = default;
};

constexpr bool onBoard(Cell c) { return c.row >= 1 && c.row <= kRows && c.col >= 1 && c.col <= kColumns; }

// Any column number brought into 1..24.
constexpr int wrapColumn(int col) {
    int m = (col - 1) % kColumns;
    return (m < 0 ? m + kColumns : m) + 1;
}

// The column on the far side of the ball.
constexpr int meridian(int col) { return wrapColumn(col + kColumns / 2); }

// A direction of travel: rows and columns per step, each -1, 0 or 1.
struct Heading {
    int dr = 0;
    int dc = 0;
};

inline constexpr std::array<Heading, 4> kOrthogonal{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
inline constexpr std::array<Heading, 4> kDiagonal{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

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

// A leap of dr rows and dc columns: the row part runs straight, over the pole
// when it gets there, and the column part is counted from where it lands, so
// a leap over the pole ends beside the opposite meridian.
constexpr Cell leap(Cell from, int dr, int dc) {
    int row = from.row + dr;
    int col = from.col;
    if (row < 1) {
        row = 1 - row;
        col += kColumns / 2;
    } else if (row > kRows) {
        row = 2 * kRows + 1 - row;
        col += kColumns / 2;
    }
    return {row, wrapColumn(col + dc)};
}

// Leaper and rider atoms: a rider repeats its step up to its reach, a leaper
// jumps once.
enum class Atom : uint8_t {
    Orthogonal,  // (1, 0): one row or one column
    Diagonal,    // (1, 1)
    Knight,      // (1, 2) leap
    Camel,       // (1, 3) leap
};

constexpr bool rides(Atom a) { return a == Atom::Orthogonal || a == Atom::Diagonal; }

// One way from a cell to another: the cells strictly between, in order.
struct Way {
    std::array<Cell, 7> between{};
    uint8_t count = 0;
    bool overPole = false;
    bool diagonal = false;
};

inline constexpr int kMaxWays = 8;
struct Ways {
    std::array<Way, kMaxWays> list{};
    int count = 0;
    const Way* begin() const { return list.data(); }
    const Way* end() const { return list.data() + count; }
};

// Every way the atom reaches `to` from `from` within `reach` steps (a
// leaper's reach is 1), added to `out`. Two cells off the board have no way.
void waysTo(Cell from, Cell to, Atom atom, int reach, Ways& out);

// The one-cell step patterns: to a neighbour in a row or column (over the
// pole: the opposite meridian of the polar row), and to a diagonal neighbour
// (over the pole: the two cells beside it).
bool orthogonalStep(Cell from, Cell to);
bool diagonalStep(Cell from, Cell to);

}  // namespace orb::ball
