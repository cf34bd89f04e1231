#include "rules/validation.h"

#include <cstring>

namespace orb {

namespace {

ball::Cell current(const Controller& c) { return {c.currentPositionX, c.currentPositionY}; }
ball::Cell tried(const Controller& c) { return {c.tryPositionX, c.tryPositionY}; }

}  // namespace

std::optional<Side> sideNamed(std::string_view turncolor) {
    // Both words have five letters: compared in place, as every check asks.
    if (turncolor.size() != 5) return std::nullopt;
    if (std::memcmp(turncolor.data(), "white", 5) == 0) return Side::White;
    if (std::memcmp(turncolor.data(), "black", 5) == 0) return Side::Black;
    return std::nullopt;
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
