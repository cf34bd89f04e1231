#pragma once

#include <array>
#include <cstdint>

#include "rules/ball.h"

namespace orb::ball {

// The lines over a pole, as formulas on the row of a target: a straight line
// lands on the opposite meridian; a diagonal one runs toward the polar row,
// steps 11 columns on along it over the pole and runs away from the pole on
// the far side, its column moving by its direction dc at every other step.
// A target column is compared as a plain number: a diagonal's targets past
// the column seam belong to its wrapped form, the same line less 24 dc.

enum class Pole : uint8_t { North, South };

struct PoleLine {
    Pole pole;
    int dc;        // 0 straight, +1 or -1 diagonal
    bool wrapped;  // the diagonal's targets past the column seam
};

// F1 to F8: north plain +1, -1, north wrapped +1, -1, and the same south.
inline constexpr std::array<PoleLine, 8> kDiagonalPoleLines{{
    {Pole::North, 1, false},
    {Pole::North, -1, false},
    {Pole::North, 1, true},
    {Pole::North, -1, true},
    {Pole::South, 1, false},
    {Pole::South, -1, false},
    {Pole::South, 1, true},
    {Pole::South, -1, true},
}};

inline constexpr std::array<PoleLine, 2> kStraightPoleLines{{{Pole::North, 0, false}, {Pole::South, 0, false}}};

// Rows between a row and the polar row of the pole.
constexpr int rowsToPole(Pole p, int row) { return p == Pole::North ? row - 1 : kRows - row; }

// Steps from a piece on `fromRow` over the pole to `toRow`.
constexpr int poleSteps(Pole p, int fromRow, int toRow) { return rowsToPole(p, fromRow) + 1 + rowsToPole(p, toRow); }

constexpr bool withinReach(Pole p, int fromRow, int toRow, int reach) {
    return fromRow >= 1 && fromRow <= kRows && toRow >= 1 && toRow <= kRows && poleSteps(p, fromRow, toRow) <= reach;
}

// The column of the line's target on `toRow`, unwrapped.
constexpr int lineColumn(PoleLine l, Cell from, int toRow) {
    if (l.dc == 0) return meridian(from.col);
    int across = rowsToPole(l.pole, from.row) + (kColumns / 2 - 1) + rowsToPole(l.pole, toRow);
    return from.col + l.dc * across - (l.wrapped ? kColumns * l.dc : 0);
}

constexpr bool lineTarget(PoleLine l, Cell from, Cell to, int reach) {
    return withinReach(l.pole, from.row, to.row, reach) && to.col == lineColumn(l, from, to.row);
}

// Every cell that is the line's target within `reach` from `from`, added to `out`.
constexpr void addLineTargets(PoleLine l, Cell from, int reach, CellBits& out) {
    for (int row = 1; row <= kRows; ++row)
        if (withinReach(l.pole, from.row, row, reach)) out.add(row, lineColumn(l, from, row));
}

// The cells of a path over a pole tested at step k (0 up): the k-th cell from
// the piece toward the pole, the same moved over the seam, the k-th cell from
// the target back toward the pole, and that one moved over the seam. Of a
// cell and its moved form at most one lies on the board, and exactly the
// cells strictly between piece and target do, steps past the pole falling
// off it. A straight line crosses no seam: its moved forms are the cells.
constexpr std::array<Cell, 4> pathStep(PoleLine l, Cell from, Cell to, int k) {
    int dr = l.pole == Pole::North ? -1 : 1;
    int n = k + 1;
    Cell near{from.row + dr * n, from.col + l.dc * n};
    Cell far{to.row + dr * n, to.col - l.dc * n};
    return {{near, {near.row, near.col - kColumns * l.dc}, far, {far.row, far.col + kColumns * l.dc}}};
}

}  // namespace orb::ball
