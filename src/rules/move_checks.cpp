#include "rules/validation.h"

#include <cstring>

namespace orb {

namespace {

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

}  // namespace orb
