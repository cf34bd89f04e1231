#include "rules/validation.h"

#include <cstring>

namespace orb {

namespace {

ball::Cell current(const MoveUnderTest& c) { return {c.currentPositionX, c.currentPositionY}; }
ball::Cell tried(const MoveUnderTest& c) { return {c.tryPositionX, c.tryPositionY}; }

}  // namespace

std::optional<Side> sideNamed(std::string_view turncolor) {
    // Both words have five letters: compared in place, as every check asks.
    if (turncolor.size() != 5) return std::nullopt;
    if (std::memcmp(turncolor.data(), "white", 5) == 0) return Side::White;
    if (std::memcmp(turncolor.data(), "black", 5) == 0) return Side::Black;
    return std::nullopt;
}

void checkspot(const Position& p, MoveUnderTest& m) {
    if (auto side = sideNamed(m.turncolor); side && sideHolds(p, *side, tried(m))) m.isValid = false;
}

void pawnKill(MoveUnderTest& c) {
    if (ball::diagonalStep(current(c), tried(c))) c.isValid = true;
}

void pawnPass(MoveUnderTest& c) {
    if (ball::orthogonalStep(current(c), tried(c))) c.isValid = false;
}

void delegateKill(MoveUnderTest& c) {
    if (ball::orthogonalStep(current(c), tried(c))) c.isValid = true;
}

void delegatePass(MoveUnderTest& c) {
    if (ball::diagonalStep(current(c), tried(c))) c.isValid = false;
}

bool checkForOwn(const Position& p, const MoveUnderTest& m, HighlightProbes& h, ball::Cell probe) {
    bool found = false;
    for (Side s : kSides)
        if (m.chosenPiece.find(sideWord(s)) != std::string::npos && sideHolds(p, s, probe)) found = true;
    h.toohigh = found ? 1 : 0;
    return found;
}

bool checkForOther(const Position& p, const MoveUnderTest& m, HighlightProbes& h, ball::Cell probe) {
    auto side = sideNamed(m.turncolor);
    bool found = side && sideHolds(p, otherSide(*side), probe);
    h.gothigh = found ? 1 : 0;
    return found;
}

}  // namespace orb
