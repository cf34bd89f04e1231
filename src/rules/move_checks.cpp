#include <array>
#include <vector>

#include "rules/validation.h"

namespace orb {

namespace {

// The slot list of a side: every piece of the rule set, 62 a side in
// Infinity and 40 in Classic. A piece not on the board holds no board cell,
// so no alive flag is read.
const std::vector<PieceId>& slotList(const Profile& p, Side s) {
    static const auto lists = [] {
        std::array<std::array<std::vector<PieceId>, 2>, 2> out;
        for (const Profile* q : {&profiles::aloneClassic, &profiles::aloneInfinity})
            for (const PieceId& id : scenePieces(*q))
                out[q->infinity()][static_cast<size_t>(id.side)].push_back(id);
        return out;
    }();
    return lists[p.infinity()][static_cast<size_t>(s)];
}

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
    for (const PieceId& id : slotList(c.profile, s)) {
        const Entry* e = c.registry.at(id);
        if (e && e->row() == cell.row && e->col() == cell.col) return true;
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
