#include "board/census.h"

#include <algorithm>

#include "board/controller.h"

namespace orb {

namespace {

void range(std::vector<PieceId>& out, Side s, Kind k, int from, int to) {
    for (int n = from; n <= to; ++n) out.push_back({s, k, n});
}

std::vector<PieceId> infinitySlots() {
    std::vector<PieceId> out;
    for (Side s : kSides) {  // 48 a side
        range(out, s, Kind::Pawn, 1, 9);
        range(out, s, Kind::Delegate, 1, 9);
        range(out, s, Kind::Rook, 1, 2);
        range(out, s, Kind::Knight, 1, 2);
        range(out, s, Kind::Bishop, 1, 2);
        for (Kind k : {Kind::Ghost, Kind::Jester, Kind::Ninja, Kind::Matador}) range(out, s, k, 1, 1);
        range(out, s, Kind::Queen, 0, 0);
        range(out, s, Kind::King, 0, 0);
        range(out, s, Kind::Queen, 1, 9);
        range(out, s, Kind::Genie, 1, 9);
    }
    return out;
}

std::vector<PieceId> classicSlots() {
    std::vector<PieceId> out;
    for (Side s : kSides) {  // 26 a side
        range(out, s, Kind::Pawn, 1, 14);
        range(out, s, Kind::Rook, 1, 4);
        range(out, s, Kind::Knight, 1, 3);
        range(out, s, Kind::Bishop, 1, 3);
        range(out, s, Kind::Queen, 0, 0);
        range(out, s, Kind::King, 0, 0);
    }
    for (Side s : kSides) range(out, s, Kind::Queen, 1, 14);
    return out;
}

}  // namespace

const std::vector<PieceId>& censusSlots(RuleSet rules) {
    static const std::vector<PieceId> infinity = infinitySlots();
    static const std::vector<PieceId> classic = classicSlots();
    return rules == RuleSet::Infinity ? infinity : classic;
}

CellBits censusCellsOf(const Controller& c) {
    CellBits cells;
    const size_t n = std::min({c.censusX.size(), c.censusY.size(), censusSlots(c.profile.rules).size()});
    for (size_t i = 0; i < n; ++i) cells.add(c.censusX[i], c.censusY[i]);
    return cells;
}

void censusChanged(Controller& c) { c.censusCells = censusCellsOf(c); }

}  // namespace orb
