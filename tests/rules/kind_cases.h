#pragma once

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "board_fixture.h"

namespace orb::test {

// One tried move: the mover on `from`, black pieces on `others`, the verdict.
struct Case {
    Cell from, to;
    std::vector<Cell> others{};
    bool valid = false;
};

inline std::ostream& operator<<(std::ostream& o, const Case& k) {
    o << k.from << " to " << k.to;
    if (!k.others.empty()) {
        o << " with pieces on";
        for (Cell c : k.others) o << " " << c;
    }
    return o;
}

// Runs every case on an empty board of each controller.
inline void expectCases(std::span<const Profile* const> controllers, const PieceId& mover,
                        const std::vector<Case>& cases) {
    for (const Profile* p : controllers) {
        Board b(*p);
        for (const Case& k : cases) {
            b.clear();
            b.others(k.others);
            EXPECT_EQ(b.valid(mover, k.from, k.to), k.valid) << p->name << ": " << k;
        }
    }
}

}  // namespace orb::test
