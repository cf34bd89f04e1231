#pragma once

#include <array>
#include <cstdint>

#include "rules/ball.h"

// The ways between two cells found by stepping each line (rules/ball.h's
// advance and leap), as the checks found them before the precomputed tables:
// the reference checks step with it, and the tables are tested against it.
namespace orb::reference {

// One way from a cell to another: the cells strictly between, in order.
struct Way {
    std::array<ball::Cell, 7> between{};
    uint8_t count = 0;
    bool overPole = false;
    bool diagonal = false;
};

struct Ways {
    std::array<Way, ball::kMaxWays> list{};
    int count = 0;
    const Way* begin() const { return list.data(); }
    const Way* end() const { return list.data() + count; }
};

// Every way the atom reaches `to` from `from` within `reach` steps (a
// leaper's reach is 1), added to `out`. Two cells off the board have no way.
void waysTo(ball::Cell from, ball::Cell to, ball::Atom atom, int reach, Ways& out);

}  // namespace orb::reference
