#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "board/controller.h"
#include "rules/ball.h"
#include "rules/kinds.h"

namespace orb::highlight {

// The frame shared by the destination sections and the pole rays: the
// board as one selection sees it, the two probes, the scan orders and the
// lighting of a cell.

// A set of board cells.
class CellSet {
public:
    void add(ball::Cell c) {
        if (ball::onBoard(c)) bits_.set(index(c));
    }
    bool holds(ball::Cell c) const { return ball::onBoard(c) && bits_.test(index(c)); }

private:
    static size_t index(ball::Cell c) { return static_cast<size_t>((c.row - 1) * ball::kColumns + c.col - 1); }
    std::bitset<ball::kCells> bits_;
};

// Kind words a section or a ray opens for; an empty word opens nothing.
using Words = std::array<std::string_view, 2>;

enum class Order : uint8_t { Ascending, Descending };

// Everything a selection's highlighting reads, gathered once when it starts:
// nothing moves a piece while a selection lights.
class Scan {
public:
    explicit Scan(Controller& c);

    Controller& c;
    const ball::Cell from;       // the selected piece's cell
    const KindRules* const kind;  // its kind, as the move checks know it

    // Whether the selected piece's key holds one of the words.
    bool opens(const Words& words) const;

    // The probes, on the cell under the cursor (`highLightX`, `highLightY`).
    // Own: a piece of the selected piece's colour stands there (`toohigh`).
    // Enemy: a piece of the other colour stands there (`gothigh`). Both are
    // judged from the selected piece's side, so that a piece of the side not
    // to move shows where it could go were its side to move.
    bool ownProbe();
    bool enemyProbe();

    // A piece of either side stands on the cell (the census).
    bool occupied(ball::Cell c) const { return census_.holds(c); }
    // Whether any of the cells holds a census entry.
    template <class Cells>
    bool anyOccupied(const Cells& cells) const {
        for (ball::Cell x : cells)
            if (census_.holds(x)) return true;
        return false;
    }
    // The census entries within the controller's bound, in slot order.
    const std::vector<ball::Cell>& entries() const { return entries_; }

    // Lights the cell under the cursor; recorded lighting also appends it to
    // the ranged record first.
    void light();
    void lightRecorded();

    void log(const std::string& line) const;

private:
    ball::Cell cursor() const { return {c.highLightX, c.highLightY}; }

    CellSet own_, enemy_, census_;
    std::vector<ball::Cell> entries_;
};

// Visits the 288 cells in the order, the cursor fields themselves as the
// loop variables, while `visit` returns true. False when a visit ended the
// scan; the cursor then stays on that cell, else one step past the last one.
template <class Visit>
bool scanCells(Controller& c, Order order, Visit&& visit) {
    if (order == Order::Ascending) {
        for (c.highLightX = 1; c.highLightX <= ball::kRows; ++c.highLightX)
            for (c.highLightY = 1; c.highLightY <= ball::kColumns; ++c.highLightY)
                if (!visit(ball::Cell{c.highLightX, c.highLightY})) return false;
    } else {
        for (c.highLightX = ball::kRows; c.highLightX >= 1; --c.highLightX)
            for (c.highLightY = ball::kColumns; c.highLightY >= 1; --c.highLightY)
                if (!visit(ball::Cell{c.highLightX, c.highLightY})) return false;
    }
    return true;
}

}  // namespace orb::highlight
