#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "board/position.h"
#include "rules/ball.h"
#include "rules/kinds.h"
#include "view/probes.h"
#include "view/scene_refs.h"

namespace orb::highlight {

// The frame shared by the destination sections and the pole rays: the
// board as one selection sees it, the two probes, the scan orders and the
// lighting of a cell.

// The kinds a section or a ray opens for; an empty place opens nothing.
using Kinds = std::array<std::optional<Kind>, 2>;

enum class Order : uint8_t { Ascending, Descending };

// Everything a selection's highlighting reads, gathered once when it starts:
// nothing moves a piece while a selection lights. It reads the position and
// the piece loaded and its cell, writes the probes' fields and lights cells of
// the scene.
class Scan {
public:
    Scan(const Position& p, const std::optional<PieceId>& loaded, ball::Cell at, HighlightProbes& h, SceneRefs& scene);

    const Position& position;
    HighlightProbes& probes;
    SceneRefs& scene;
    const std::optional<PieceId> piece;  // the piece loaded (`chosenPiece`), if any
    const ball::Cell from;               // its cell
    const KindRules* const kind;         // its kind, as the move checks know it; null for none

    // Whether the piece is of one of the kinds.
    bool opens(const Kinds& kinds) const;

    // The probes of a cell, which return their answer. checkForOwn: a piece
    // of the loaded piece's side stands there. checkForOther: a piece of the
    // other side stands there; it is judged from the loaded piece's side, so
    // that a piece of the side not to move shows where it could go were its
    // side to move. With no piece loaded neither finds any.
    bool checkForOwn(ball::Cell x) const { return own_.holds(x.row, x.col); }
    bool checkForOther(ball::Cell x) const { return enemy_.holds(x.row, x.col); }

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

    // Lights the cell (`highLightMarker` names it); recorded lighting also
    // appends it to the ranged record first.
    void light(ball::Cell x);
    void lightRecorded(ball::Cell x);

    void log(const std::string& line) const;

    // One scan of the cells in an order: the own probe first, which passes
    // the cell over when it finds a piece, then `visit`, while it returns
    // true. Only the cells of `cells` are visited, those that some move of
    // the scan reaches, for on every other cell a visit would do nothing but
    // probe. The cursor (`highLightX`, `highLightY`) and the own probe's
    // field (`toohigh`) are left as a scan of all 288 cells leaves them: on
    // the cell where a visit ended the scan, which returns false; else one
    // step past the order's last cell, with that cell's own probe.
    template <class Visit>
    bool scan(Order order, const CellBits& cells, Visit&& visit) {
        const bool descending = order == Order::Descending;
        ball::Cell at{};
        const bool completed = cells.each(descending, [&](int n) {
            at = ball::cellOfNumber(n);
            return checkForOwn(at) || visit(at);
        });
        if (!completed) {
            leaveCursor(at, false);
            return false;
        }
        const ball::Cell last = descending ? ball::Cell{1, 1} : ball::Cell{ball::kRows, ball::kColumns};
        leaveCursor(descending ? ball::Cell{0, 0} : ball::Cell{ball::kRows + 1, ball::kColumns + 1}, checkForOwn(last));
        return true;
    }

private:
    void leaveCursor(ball::Cell at, bool own) {
        probes.highLightX = at.row;
        probes.highLightY = at.col;
        probes.toohigh = own ? 1 : 0;
    }

    CellBits own_, enemy_, census_;
    std::array<ball::Cell, 120> entries_;
    size_t entryCount_ = 0;
};

}  // namespace orb::highlight
