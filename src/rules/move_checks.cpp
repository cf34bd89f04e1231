#include <array>

#include "rules/validation.h"

namespace orb {

namespace {

struct SlotGroup {
    Kind kind;
    int from, to;
    bool infinityOnly;
};

// The slot list of a side: 62 slots in Infinity, 40 in Classic. A piece not
// on the board holds no board cell, so no alive flag is read.
constexpr std::array<SlotGroup, 13> kSlotList{{
    {Kind::Pawn, 1, 14, false},
    {Kind::Rook, 1, 4, false},
    {Kind::Bishop, 1, 3, false},
    {Kind::Knight, 1, 3, false},
    {Kind::Queen, 0, 0, false},
    {Kind::King, 0, 0, false},
    {Kind::Queen, 1, 14, false},
    {Kind::Delegate, 1, 9, true},
    {Kind::Genie, 1, 9, true},
    {Kind::Matador, 1, 1, true},
    {Kind::Ninja, 1, 1, true},
    {Kind::Jester, 1, 1, true},
    {Kind::Ghost, 1, 1, true},
}};

ball::Cell current(const Controller& c) { return {c.currentPositionX, c.currentPositionY}; }
ball::Cell tried(const Controller& c) { return {c.tryPositionX, c.tryPositionY}; }

}  // namespace

std::optional<Side> sideNamed(std::string_view turncolor) {
    for (Side s : kSides)
        if (turncolor == sideWord(s)) return s;
    return std::nullopt;
}

bool sideHolds(const Controller& c, Side s, ball::Cell cell) {
    if (!ball::onBoard(cell)) return false;  // pieces off the board stand on no cell
    for (const SlotGroup& g : kSlotList) {
        if (g.infinityOnly && !c.profile.infinity()) continue;
        for (int n = g.from; n <= g.to; ++n) {
            const Entry* e = c.registry.at(PieceId{s, g.kind, n});
            if (e && e->row() == cell.row && e->col() == cell.col) return true;
        }
    }
    return false;
}

void checkspot(Controller& c) {
    if (auto side = sideNamed(c.turncolor); side && sideHolds(c, *side, tried(c))) c.isValid = false;
    if (c.profile.online()) c.logInfo("checked spot");
}

void pawnKill(Controller& c) {
    if (ball::diagonalStep(current(c), tried(c))) c.isValid = true;
}

void pawnPass(Controller& c) {
    if (ball::orthogonalStep(current(c), tried(c))) c.isValid = false;
}

void delegateKill(Controller& c) {
    if (ball::orthogonalStep(current(c), tried(c))) c.isValid = true;
}

void delegatePass(Controller& c) {
    if (ball::diagonalStep(current(c), tried(c))) c.isValid = false;
}

bool checkForOwn(Controller& c, ball::Cell probe) {
    bool found = false;
    for (Side s : kSides)
        if (c.chosenPiece.find(sideWord(s)) != std::string::npos && sideHolds(c, s, probe)) found = true;
    c.toohigh = found ? 1 : 0;
    return found;
}

bool checkForOther(Controller& c, ball::Cell probe) {
    auto side = sideNamed(c.turncolor);
    bool found = side && sideHolds(c, otherSide(*side), probe);
    c.gothigh = found ? 1 : 0;
    return found;
}

}  // namespace orb
