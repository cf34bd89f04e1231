#include "rules/validation.h"

namespace orb {

namespace {

ball::Cell tried(const MoveUnderTest& c) { return {c.tryPositionX, c.tryPositionY}; }

}  // namespace

void checkspot(const Position& p, MoveUnderTest& m) {
    if (m.turncolor && sideHolds(p, *m.turncolor, tried(m))) m.isValid = false;
}

}  // namespace orb
