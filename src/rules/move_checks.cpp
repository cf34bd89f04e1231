#include "rules/validation.h"

namespace orb {

namespace {

ball::Cell tried(const MoveUnderTest& c) { return {c.tryPositionX, c.tryPositionY}; }

}  // namespace

bool checkspot(const Position& p, const MoveUnderTest& m) { return m.turncolor && sideHolds(p, *m.turncolor, tried(m)); }

}  // namespace orb
