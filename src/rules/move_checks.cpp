#include "rules/validation.h"

namespace orb {

bool checkspot(const Position& p, const MoveUnderTest& m) {
    return m.turncolor && sideHolds(p, *m.turncolor, m.tryPosition);
}

}  // namespace orb
