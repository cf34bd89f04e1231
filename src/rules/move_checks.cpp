/*
 * Tests whether the given side holds the tried cell.
 */
#include "rules/validation.h"

namespace orb {

// False when no side is set.
bool checkspot(const Position& p, std::optional<Side> turncolor, ball::Cell tried) {
    return turncolor && sideHolds(p, *turncolor, tried);
}

}  // namespace orb
