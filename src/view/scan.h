#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "board/controller.h"
#include "rules/ball.h"
#include "rules/kinds.h"

namespace orb::highlight {

// The frame shared by the destination sections and the pole rays: the
// board as one selection sees it, the two probes, the scan orders and the
// lighting of a cell.

// Kind words a section or a ray opens for; an empty word opens nothing.
using Words = std::array<std::string_view, 2>;

enum class Order : uint8_t { Ascending, Descending };

// Everything a selection's highlighting reads, gathered once when it starts:
// nothing moves a piece while a selection lights.
class Scan {
public:
    explicit Scan(Controller& c);

    Controller& c;
    const ball::Cell from;        // the selected piece's cell
    const KindRules* const kind;  // its kind, as the move checks know it

    // Whether the selected piece's key holds one of the words.
    bool opens(const Words& words) const;

    // The probes, on the cell under the cursor (`highLightX`, `highLightY`);
    // each writes its flag, 0 or 1, and returns it. checkForOwn: a piece of
    // the selected piece's colour (the colour words of `chosenPiece`) stands
    // there (`toohigh`). checkForOther: a piece of the other colour than the
    // selected piece's stands there (`gothigh`). It is judged from the
    // selected piece's side, so that a piece of the side not to move shows
    // where it could go were its side to move.
    bool checkForOwn();
    bool checkForOther();

    // A piece of either side stands on the cell (the census).
    bool occupied(ball::Cell x) const { return census_.holds(x.row, x.col); }
    bool occupied(int number) const { return census_.test(number); }
    // Whether any of the cells holds a census entry.
    template <class Cells>
    bool anyOccupied(const Cells& cells) const {
        for (ball::Cell x : cells)
            if (census_.holds(x.row, x.col)) return true;
        return false;
    }
    // The census entries within the controller's bound, in slot order.
    std::span<const ball::Cell> entries() const { return {entries_.data(), entryCount_}; }

    // Lights the cell under the cursor; recorded lighting also appends it to
    // the ranged record first.
    void light();
    void lightRecorded();

    void log(const std::string& line) const;

    // One scan of the cells in an order, the cursor fields on each cell as
    // the scan goes: the own probe first (`toohigh`: a piece of the selected
    // piece's colour stands there), which passes the cell over when it finds
    // one, then `visit`, while it returns true. Only the cells of `cells` are
    // visited, those that some move of the scan reaches, for on every other
    // cell a visit would do nothing but probe. The cursor and `toohigh` are
    // left as a scan of all 288 cells leaves them: on the cell where a visit
    // ended the scan, which returns false; else one step past the order's
    // last cell, with that cell's own probe.
    template <class Visit>
    bool scan(Order order, const CellBits& cells, Visit&& visit) {
        const bool descending = order == Order::Descending;
        const bool completed = cells.each(descending, [&](int n) {
            c.highLightX = CellBits::rowOf(n);
            c.highLightY = CellBits::colOf(n);
            if (checkForOwn()) return true;
            return visit(ball::cellOfNumber(n));
        });
        if (!completed) return false;
        c.toohigh = own_.holds(descending ? 1 : ball::kRows, descending ? 1 : ball::kColumns) ? 1 : 0;
        c.highLightX = descending ? 0 : ball::kRows + 1;
        c.highLightY = descending ? 0 : ball::kColumns + 1;
        return true;
    }

private:
    const KeyReading key_;  // what the selected piece's key holds
    CellBits own_, enemy_, census_;
    std::array<ball::Cell, 120> entries_;
    size_t entryCount_ = 0;
};

}  // namespace orb::highlight
